#pragma once

#include "viewmodels/product/DuplicateChecks.h"

#include <QWidget>

class IconView;
class QLabel;
class QPushButton;
class WrappingLabel;

// Under a product's card: that the product is already in the catalogue
// (what matched, a link to the existing product where there is one, and
// "Create anyway"), that the list holds it twice, or that the check could
// not be made. Hidden when there is nothing to say.
class DuplicateBanner : public QWidget
{
    Q_OBJECT

public:
    explicit DuplicateBanner(QWidget *parent = nullptr);

    void setNotice(const DuplicateNotice &notice);
    const DuplicateNotice &notice() const { return m_notice; }
    QPushButton *createAnywayButton() const { return m_createAnyway; }
    QPushButton *openButton() const { return m_open; }

Q_SIGNALS:
    void createAnywayToggled(bool createAnyway);
    // The user asked to see the existing product; the list's view model opens it.
    void openRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    DuplicateNotice m_notice;
    IconView *m_icon;
    QLabel *m_title;
    WrappingLabel *m_details;
    QPushButton *m_open;
    QPushButton *m_createAnyway;
};
