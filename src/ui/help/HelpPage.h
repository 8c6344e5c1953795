#pragma once

#include "ui/help/SupportWidgets.h"

#include <QUrl>

class QPushButton;
class SearchLineEdit;

// "Help & Support": a search box over the frequently asked questions in five
// sections and, at the foot, the way to further help. Administrators get
// their tickets and the new-ticket dialog; everyone else is sent to their
// administrator. Where an answer names the administration portal, its
// address is a link to `adminPortal` (the service origin).
class HelpPage : public OverlayPage
{
    Q_OBJECT

public:
    explicit HelpPage(bool isAdministrator, const QUrl &adminPortal = {},
                      QWidget *parent = nullptr);

    static HelpPage *open(QWidget *screen, bool isAdministrator, const QUrl &adminPortal = {});

    // Expands every section and question (the gallery shows them open).
    void expandAll();
    SearchLineEdit *searchBox() const { return m_search; }
    // Shows the questions whose question, answer or section title holds
    // every word of `text`, their sections open; an empty text shows all.
    void filterQuestions(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Question
    {
        QPushButton *row;
        QWidget *chevron;
        QWidget *answer;
        QString searchText;
    };
    struct Section
    {
        QWidget *card;
        QPushButton *row;
        QList<Question> questions;
    };

    QWidget *section(MaterialIcon icon, const QString &title,
                     const QList<QPair<QString, QString>> &items);
    QWidget *closingBox();
    QString answerMarkup(const QString &answer) const;
    void focusFirstQuestion();

    bool m_isAdministrator;
    QUrl m_adminPortal;
    QWidget *m_column;
    SearchLineEdit *m_search = nullptr;
    QWidget *m_noMatches = nullptr;
    QList<Section> m_sections;
};
