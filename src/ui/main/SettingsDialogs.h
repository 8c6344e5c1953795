#pragma once

#include "theme/AppThemeType.h"

#include <QDialog>
#include <QHash>

class ListTile;
class QLabel;
class QPushButton;

// "Settings": theme, data preferences and about, each closing the dialog
// and reporting which row was chosen.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Choice { None, Theme, DataPreferences, About };

    // `themeName` and `version` are the subtitles of the theme and about rows.
    SettingsDialog(QWidget *parent, const QString &themeName, const QString &version);

    Choice choice() const { return m_choice; }

private:
    void choose(Choice choice);

    Choice m_choice = Choice::None;
};

// "Choose Theme": one row per theme with its swatch; a row applies its theme
// at once and the picker stays open until "Done".
class ThemePickerDialog : public QDialog
{
    Q_OBJECT

public:
    ThemePickerDialog(QWidget *parent, AppThemeType current);

    void setCurrent(AppThemeType theme);
    AppThemeType current() const { return m_current; }
    ListTile *row(AppThemeType theme) const { return m_rows.value(int(theme)); }

Q_SIGNALS:
    void themeChosen(AppThemeType theme);

private:
    AppThemeType m_current;
    QHash<int, ListTile *> m_rows;
};

// The theme picker's 40 × 40 swatch of a seed colour; the selected one has
// a surface-coloured border, a glow in the seed colour and a check mark.
class ThemeSwatch : public QWidget
{
    Q_OBJECT

public:
    explicit ThemeSwatch(const QColor &seed, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // Black on light seeds (relative luminance above 0.5), white otherwise.
    QColor checkColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_seed;
    bool m_selected = false;
};
