/*
 * Asks for consent to analytics and marketing and hands the answer to a waiting coroutine. show()
 * opens the dialog and waits on a small object that keeps the first of three endings: accepted
 * gives the ticked choices, rejected or destroyed gives none. A dialog that may not be dismissed
 * ignores rejection, so it ends by saving or by being destroyed.
 */
#include "ui/consent/ConsentDialog.h"

#include "theme/ThemeStyle.h"
#include "ui/icons/IconView.h"

#include <QCheckBox>
#include <QCoroSignal>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A label whose click toggles its check box, as the tiles' text does.
class ToggleLabel : public QLabel
{
public:
    // The box is only pointed to, not owned; makeTile() puts it into the same tile as its labels.
    ToggleLabel(const QString &text, QCheckBox *box, QWidget *parent)
        : QLabel(text, parent)
        , m_box(box)
    {
        setWordWrap(true);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A disabled box keeps its tick, which is how the required entry stays on.
        if (m_box->isEnabled())
            m_box->toggle();
        QLabel::mouseReleaseEvent(event);
    }

private:
    QCheckBox *m_box;
};

// Settles when the dialog finishes or disappears with its parent, whichever
// comes first; lives in the awaiting coroutine's frame.
class DialogOutcome : public QObject
{
    Q_OBJECT

public:
    // Only the first call counts. After saving, the dialog is deleted on close and its destroyed
    // signal calls this again without choices; the flag keeps that from wiping the saved answer.
    void finish(std::optional<ConsentChoices> choices)
    {
        if (m_settled)
            return;
        // The flag and the choices are set before the signal, because the waiting coroutine reads
        // them as soon as it resumes.
        m_settled = true;
        m_choices = choices;
        Q_EMIT settled();
    }
    bool isSettled() const { return m_settled; }
    const std::optional<ConsentChoices> &choices() const { return m_choices; }

Q_SIGNALS:
    void settled();

private:
    bool m_settled = false;
    std::optional<ConsentChoices> m_choices;
};

} // namespace

// The two flags are the ticks the dialog opens with, so a caller can show an earlier choice.
ConsentDialog::ConsentDialog(QWidget *parent, bool dismissible, bool analytics, bool marketing)
    : QDialog(parent)
    , m_dismissible(dismissible)
{
    setModal(true);
    setWindowTitle(/*% "Data Preferences" */ qtTrId("consent_dialog_title"));
    // Takes away only the button in the title bar; Escape is stopped in reject().
    if (!dismissible)
        setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);

    auto *icon = new IconView(MaterialIcon::PrivacyTip, 24, this);
    icon->setColorPick([](const ThemeData &theme) { return theme.colors.primary; });
    auto *title = new QLabel(/*% "Data Preferences" */ qtTrId("consent_dialog_title"), this);
    ThemeStyle::setTextStyle(title, TextRole::TitleLarge);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(icon);
    titleRow->addWidget(title, 1);

    auto *description = new QLabel(
        /*% "Please review and confirm your data processing preferences. You can change these at any time in Settings." */
        qtTrId("consent_dialog_description"), this);
    description->setWordWrap(true);

    m_technical = new QCheckBox(this);
    m_technical->setObjectName(QStringLiteral("technicalBox"));
    // Ticked and locked, as this part cannot be declined. It is shown for information and is not
    // part of choices().
    m_technical->setChecked(true);
    m_technical->setEnabled(false);
    m_analytics = new QCheckBox(this);
    m_analytics->setObjectName(QStringLiteral("analyticsBox"));
    m_analytics->setChecked(analytics);
    m_marketing = new QCheckBox(this);
    m_marketing->setObjectName(QStringLiteral("marketingBox"));
    m_marketing->setChecked(marketing);

    auto *buttons = new QDialogButtonBox(this);
    // Without this button a required dialog offers "Save" as its only way on.
    if (dismissible) {
        auto *close
            = buttons->addButton(/*% "Close" */ qtTrId("close"), QDialogButtonBox::RejectRole);
        close->setObjectName(QStringLiteral("closeButton"));
        ThemeStyle::setVariant(close, QStringLiteral("text"));
    }
    auto *save
        = buttons->addButton(/*% "Save" */ qtTrId("consent_save"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ConsentDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addWidget(description);
    layout->addWidget(makeTile(m_technical,
                               /*% "Technical (Required)" */ qtTrId("technical_required"),
                               /*% "Required for login, security, and app functionality." */
                               qtTrId("consent_technical_description")));
    layout->addWidget(makeTile(m_analytics,
                               /*% "Analytics (Optional)" */ qtTrId("analytics_optional"),
                               /*% "Usage data helps us improve features and fix bugs." */
                               qtTrId("consent_analytics_description")));
    layout->addWidget(makeTile(m_marketing,
                               /*% "Marketing (Optional)" */ qtTrId("marketing_optional"),
                               /*% "Product updates, tips, and promotional offers." */
                               qtTrId("consent_marketing_description")));
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

// Builds a framed row of the box and its two texts, where a click on either text toggles the box.
// The box was made as a child of the dialog and moves into the tile when it is added to the row.
QWidget *ConsentDialog::makeTile(QCheckBox *box, const QString &title, const QString &description)
{
    auto *tile = new QFrame(this);
    tile->setFrameShape(QFrame::StyledPanel);
    auto *titleLabel = new ToggleLabel(title, box, tile);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    auto *descriptionLabel = new ToggleLabel(description, box, tile);
    // The state is copied once, so the box must be enabled or disabled before its tile is made.
    titleLabel->setEnabled(box->isEnabled());
    descriptionLabel->setEnabled(box->isEnabled());

    auto *texts = new QVBoxLayout;
    texts->addWidget(titleLabel);
    texts->addWidget(descriptionLabel);
    auto *row = new QHBoxLayout(tile);
    row->addWidget(box, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    return tile;
}

// Given in the order analytics, marketing, the same as the constructor's parameters.
ConsentChoices ConsentDialog::choices() const
{
    return { m_analytics->isChecked(), m_marketing->isChecked() };
}

void ConsentDialog::reject()
{
    // Escape, the window's close button and "Close" all end here; without a
    // choice the sign-in cannot go on, so only "Save" closes a required dialog.
    if (m_dismissible)
        QDialog::reject();
}

// Returns the choices once the user saves, and nullopt if the dialog is dismissed or goes away
// with its parent. Callers must treat nullopt as no answer, not as a refusal of both.
QCoro::Task<std::optional<ConsentChoices>> ConsentDialog::show(QWidget *parent, bool dismissible,
                                                               bool analytics, bool marketing)
{
    // Also the context of the connections below: when the coroutine ends and this goes, they are
    // cut, so the dialog's later deletion does not call into a finished frame.
    DialogOutcome outcome;
    QPointer<ConsentDialog> dialog = new ConsentDialog(parent, dismissible, analytics, marketing);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The boxes are read here because they still exist; by the time destroyed is sent, the
    // ConsentDialog part is gone.
    connect(dialog, &QDialog::accepted, &outcome, [&outcome, dialog] {
        outcome.finish(dialog ? std::optional(dialog->choices()) : std::nullopt);
    });
    connect(dialog, &QDialog::rejected, &outcome, [&outcome] { outcome.finish(std::nullopt); });
    // Covers a parent that is deleted while the dialog is open, when neither accepted nor rejected
    // is sent; the coroutine would otherwise wait for good.
    connect(dialog, &QObject::destroyed, &outcome, [&outcome] { outcome.finish(std::nullopt); });
    // Returns at once, unlike exec(), so no nested event loop is needed.
    dialog->open();

    // If the outcome is settled already, its signal has passed and waiting for it would never end.
    if (!outcome.isSettled())
        co_await qCoro(&outcome, &DialogOutcome::settled);
    co_return outcome.choices();
}

#include "ConsentDialog.moc"
