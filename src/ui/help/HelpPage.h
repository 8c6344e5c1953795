#pragma once

#include "ui/help/SupportWidgets.h"

// "Help & Support": the frequently asked questions in five sections and,
// at the foot, the way to further help. Administrators get their tickets
// and the new-ticket dialog; everyone else is sent to their administrator.
class HelpPage : public OverlayPage
{
    Q_OBJECT

public:
    explicit HelpPage(bool isAdministrator, QWidget *parent = nullptr);

    static HelpPage *open(QWidget *screen, bool isAdministrator);

    // Expands every section and question (the gallery shows them open).
    void expandAll();

private:
    QWidget *section(MaterialIcon icon, const QString &title,
                     const QList<QPair<QString, QString>> &items);
    QWidget *closingBox();

    bool m_isAdministrator;
    QWidget *m_column;
};
