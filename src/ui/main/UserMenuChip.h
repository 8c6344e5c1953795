#pragma once

#include <QAbstractButton>

class IconView;
class QLabel;
class QWidget;

// The application bar's user button: a round avatar, then (when there is
// room) the e-mail address above the name, then an expand arrow.
class UserMenuChip : public QAbstractButton
{
    Q_OBJECT

public:
    explicit UserMenuChip(QWidget *parent = nullptr);

    void setUser(const QString &email, const QString &nameLine);
    void setDetailsVisible(bool visible);
    bool detailsVisible() const;
    QLabel *emailLabel() const { return m_email; }
    QLabel *nameLabel() const { return m_name; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    IconView *m_avatar;
    QWidget *m_details;
    QLabel *m_email;
    QLabel *m_name;
    IconView *m_expand;
    bool m_keyboardFocus = false;
};
