#pragma once

#include <QCoroTask>
#include <QDialog>
#include <optional>

class QCheckBox;

// The user's data-processing choices. Technical processing is always on.
struct ConsentChoices
{
    bool analytics = false;
    bool marketing = false;

    bool operator==(const ConsentChoices &) const = default;
};

// Asks for the data-processing choices. Not dismissible (at sign-in when the
// backend requires consent), only "Save" closes it; dismissible (from the
// main window's settings), "Close" and Escape leave without a result.
class ConsentDialog : public QDialog
{
    Q_OBJECT

public:
    ConsentDialog(QWidget *parent, bool dismissible, bool analytics, bool marketing);

    // Opens the dialog modally and gives the saved choices, or nothing when
    // it was closed without saving (or its parent went away).
    static QCoro::Task<std::optional<ConsentChoices>> show(QWidget *parent, bool dismissible,
                                                           bool analytics, bool marketing);
    using QDialog::show;

    ConsentChoices choices() const;
    bool isDismissible() const { return m_dismissible; }

public Q_SLOTS:
    void reject() override;

private:
    QWidget *makeTile(QCheckBox *box, const QString &title, const QString &description);

    bool m_dismissible;
    QCheckBox *m_technical = nullptr;
    QCheckBox *m_analytics = nullptr;
    QCheckBox *m_marketing = nullptr;
};
