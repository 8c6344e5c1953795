#pragma once

#include "theme/AppThemeType.h"

#include <QWidget>

class QLineEdit;

// One sheet with every standard control in its usual states, drawn with the
// theme applied at the time it is built.
class GallerySheet : public QWidget
{
    Q_OBJECT

public:
    explicit GallerySheet(AppThemeType type, QWidget *parent = nullptr);

    // The field that shows the focused look once the sheet's window is active.
    QLineEdit *focusedField() const { return m_focusedField; }

private:
    QWidget *buttonsSection();
    QWidget *fieldsSection();
    QWidget *selectionSection();
    QWidget *navigationSection();
    QWidget *feedbackSection();
    QWidget *listSection();
    QWidget *typographySection();
    QWidget *cardsSection();

    QLineEdit *m_focusedField = nullptr;
};
