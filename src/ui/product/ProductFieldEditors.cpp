/*
 * Implements the form's editors, one widget per product field: text, fixed selection, many2one
 * choice, switch and picture. A common base stacks label, control, notes and hint line, and
 * remembers which product was current when the editor was built. Values come from the shared form
 * model in refresh() and go back through write() or writeNull(), which drop the change once
 * another product is current. Text is handled in two stages: typing updates the model's edited
 * text, and commit() writes the value on focus changes and Enter. Each subclass builds its
 * control, hands it to setControl() and then loads the value.
 */
#include "ui/product/ProductFieldEditors.h"

#include "common/ErrorZone.h"
#include "l10n/Translations.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/ToggleSwitch.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/BoundedPicture.h"
#include "ui/widgets/WrappingLabel.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr qreal dropdownWidthShare = 0.24 - 0.006;
constexpr qreal thumbnailWidthShare = 0.035;
constexpr qreal thumbnailHeightShare = 0.055;
constexpr qreal placeholderWidthShare = 0.031;
constexpr int hintLineHeight = 16;
constexpr int deleteButtonSide = 20;
// Thumbnails are small: a picture is kept at most this large once decoded.
constexpr int keptPictureSide = 256;

// Both patterns accept an empty text, so a field can be emptied. The decimal one takes "12", "12."
// and "12.5", the whole-number one only "12"; signs and commas are refused by both. The validator
// belongs to `parent`.
QValidator *numberFilter(const QString &type, QObject *parent)
{
    static const QRegularExpression decimal(QStringLiteral("^\\d*\\.?\\d*$"));
    static const QRegularExpression whole(QStringLiteral("^\\d*$"));
    return new QRegularExpressionValidator(ProductFormRules::allowsDecimals(type) ? decimal : whole,
                                           parent);
}

QString objectNameFor(const QString &prefix, const QString &field)
{
    return prefix + u'_' + field;
}

} // namespace

// --- FormFieldEditor ---------------------------------------------------------

FormFieldEditor::FormFieldEditor(ProductFormModel *model, FormField field, bool required,
                                 bool readonly, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_field(std::move(field))
    , m_required(required)
    , m_readonly(readonly || m_field.isReadonly())
    , m_productIndex(model->currentProductIndex())
    , m_label(new WrappingLabel(m_field.label(), this))
    , m_hint(new QLabel(this))
    , m_note(new WrappingLabel(QString(), this))
    , m_layout(new QVBoxLayout(this))
{
    // The field's name is part of the object name, which keeps the editors of one form apart for
    // style rules and lookups.
    setObjectName(objectNameFor(QStringLiteral("field"), m_field.name));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
    ThemeStyle::setVariant(m_label, QStringLiteral("fieldLabel"));
    m_label->setObjectName(QStringLiteral("fieldLabel"));
    m_label->setVisible(!m_field.label().isEmpty());
    ThemeStyle::setVariant(m_hint, QStringLiteral("supportingText"));
    m_hint->setObjectName(QStringLiteral("fieldHint"));
    // Set once and for good: this line carries nothing but error messages, so it needs no second
    // style.
    m_hint->setProperty("error", true);
    // The hint line keeps its room, so an error never pushes the form about.
    m_hint->setFixedHeight(hintLineHeight);
    ThemeStyle::setVariant(m_note, QStringLiteral("supportingText"));
    m_note->setObjectName(objectNameFor(QStringLiteral("fieldNote"), m_field.name));
    m_note->hide();
    m_layout->addWidget(m_label);
    m_layout->addWidget(m_note);
    m_layout->addWidget(m_hint);
    // Comes last, because the learned row is inserted in front of m_hint, which must already be in
    // the layout.
    buildLearnedNote();
}

// The note sits between the control and the hint line, shown only for a
// value a learned source gave: the user sees where it came from and can
// make the shop's pages read as before.
void FormFieldEditor::buildLearnedNote()
{
    m_learnedRow = new QWidget(this);
    m_learnedRow->setObjectName(objectNameFor(QStringLiteral("learnedNote"), m_field.name));
    auto *row = new QHBoxLayout(m_learnedRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *icon = new IconView(MaterialIcon::School, 16, m_learnedRow);
    icon->setColorPick([](const ThemeData &theme) { return theme.colors.primary; });
    row->addWidget(icon, 0, Qt::AlignVCenter);
    m_learnedText = new QLabel(m_learnedRow);
    m_learnedText->setObjectName(QStringLiteral("learnedText"));
    ThemeStyle::setVariant(m_learnedText, QStringLiteral("supportingText"));
    m_learnedText->setWordWrap(true);
    row->addWidget(m_learnedText, 1);
    m_forget = new QPushButton(m_learnedRow);
    m_forget->setObjectName(objectNameFor(QStringLiteral("forgetLearned"), m_field.name));
    ThemeStyle::setVariant(m_forget, QStringLiteral("text"));
    m_forget->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_forget, 0, Qt::AlignVCenter);
    // Only the model is told; the row's visibility is worked out again from the model in
    // updateLearnedNote().
    connect(m_forget, &QPushButton::clicked, this,
            [this] { m_model->forgetLearnedSource(m_field.name); });
    // The position is looked up rather than fixed, so the row stays directly above the hint line
    // whatever stands before it.
    m_layout->insertWidget(m_layout->indexOf(m_hint), m_learnedRow);
    retranslateLearnedNote();
    updateLearnedNote();
}

void FormFieldEditor::retranslateLearnedNote()
{
    //% "Learned from an earlier choice on this shop"
    m_learnedText->setText(qtTrId("learned_value_note"));
    //% "Forget"
    m_forget->setText(qtTrId("learned_value_forget"));
    //% "Read this field on this shop's pages as before"
    m_forget->setToolTip(qtTrId("learned_value_forget_tooltip"));
}

void FormFieldEditor::updateLearnedNote()
{
    m_learnedRow->setVisible(m_model->isLearnedValue(m_field.name));
}

void FormFieldEditor::changeEvent(QEvent *event)
{
    // The texts are set in code, so a language switch reaches them only through this event.
    if (event->type() == QEvent::LanguageChange)
        retranslateLearnedNote();
    QWidget::changeEvent(event);
}

void FormFieldEditor::setControl(QWidget *control)
{
    // Position 1 is right below the label, which keeps its place even when hidden. The finished
    // order is label, control, note, learned row, hint; a second call would put its control above
    // the first.
    m_layout->insertWidget(1, control);
}

void FormFieldEditor::hideLabel()
{
    m_label->hide();
}

QToolButton *FormFieldEditor::makeClearButton()
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectNameFor(QStringLiteral("clearField"), m_field.name));
    button->setProperty("variant", QStringLiteral("clearField"));
    //% "Clear field"
    button->setToolTip(qtTrId("tooltip_clear_field"));
    button->setCursor(Qt::PointingHandCursor);
    // A click on the button leaves the focus where it was, so clearing does not count as leaving
    // the field.
    button->setFocusPolicy(Qt::NoFocus);
    setThemedIcon(
        button, MaterialIcon::Close,
        [](const ThemeData &theme) { return theme.colors.onSurfaceVariant; }, 18);
    // Starts hidden; the editors show it once there is something to clear.
    button->hide();
    return button;
}

// Gives the field the focus without pasting. The focus event is handled inside setFocus(), so the
// flag needs to stand only for that call; without it the text editor would take the picked
// clipboard text as if the user had clicked.
void FormFieldEditor::focusQuietly()
{
    QWidget *target = focusTarget();
    if (!target)
        return;
    m_quiet = true;
    target->setFocus(Qt::OtherFocusReason);
    m_quiet = false;
}

bool FormFieldEditor::isEditing() const
{
    // A read-only editor offers no target and therefore never counts as being edited.
    QWidget *target = focusTarget();
    return target && target->hasFocus();
}

bool FormFieldEditor::isEmpty() const
{
    // Asks the model, not the control, so typed text counts only as far as the model knows of it.
    return !m_model->isFilled(m_field.name);
}

// Sets the message or takes an old one away, so it can be called repeatedly. A required field
// without a value fails; an optional one passes even when empty.
bool FormFieldEditor::validate()
{
    const bool failed = m_required && isEmpty();
    //% "This field is required"
    setErrorText(failed ? qtTrId("field_required") : QString());
    return !failed;
}

void FormFieldEditor::setErrorText(const QString &text)
{
    m_hint->setText(text);
    if (QWidget *target = focusTarget()) {
        // Style rules that depend on a property are not evaluated again when it changes, hence the
        // repolish that follows.
        target->setProperty("error", !text.isEmpty());
        ThemeStyle::repolish(target);
    }
}

QString FormFieldEditor::errorText() const
{
    return m_hint->text();
}

void FormFieldEditor::setNote(const QString &text)
{
    if (m_note->text() == text)
        return;
    m_note->setText(text);
    // An empty note is hidden altogether, so unlike the hint line it takes no room.
    m_note->setVisible(!text.isEmpty());
}

QString FormFieldEditor::note() const
{
    return m_note->text();
}

// The common way from control to model. Detached and read-only editors write nothing, and neither
// does an editor whose product is no longer the current one.
void FormFieldEditor::write(const QString &text)
{
    if (m_detached || m_readonly)
        return;
    // The error goes as soon as there is a non-empty value, without waiting for the next
    // validate().
    if (!errorText().isEmpty() && !text.isEmpty())
        setErrorText(QString());
    // The model writes to its current product. If the editor still stands for product 2 while the
    // model is at 3, a late commit would put the text into the wrong product.
    if (m_model->currentProductIndex() != m_productIndex)
        return;
    m_model->writeText(m_field.name, text);
}

void FormFieldEditor::writeNull()
{
    if (m_detached || m_readonly || m_model->currentProductIndex() != m_productIndex)
        return;
    // Clearing has its own model call instead of an empty text, so the model can tell the two
    // apart.
    m_model->clearField(m_field.name);
}

// --- TextFieldEditor ---------------------------------------------------------

TextFieldEditor::TextFieldEditor(ProductFormModel *model, FormField field, bool required,
                                 bool readonly, bool multiLine, QWidget *parent)
    : FormFieldEditor(model, std::move(field), required, readonly, parent)
{
    QWidget *edit = nullptr;
    if (multiLine) {
        m_multi = new GrowingTextEdit(this);
        m_multi->setReadOnly(m_readonly);
        // textChanged also fires for changes made by the program; the focus check lets only the
        // user's typing through.
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (m_multi->hasFocus())
                onEdited();
        });
        edit = m_multi;
    } else {
        m_line = new QLineEdit(this);
        m_line->setReadOnly(m_readonly);
        const QString type = m_field.type();
        if (ProductFormRules::isNumericType(type)) {
            m_line->setValidator(numberFilter(type, m_line));
            m_line->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        }
        // textEdited is silent on setText(), so values loaded by refresh() do not come back as
        // edits.
        connect(m_line, &QLineEdit::textEdited, this, &TextFieldEditor::onEdited);
        // The value is committed before the signal, so a listener that moves on finds the product
        // up to date. Qt emits returnPressed only when the validator accepts the text. In the
        // multi-line edit Enter starts a new line instead.
        connect(m_line, &QLineEdit::returnPressed, this, [this] {
            commit();
            Q_EMIT editingCompleted();
        });
        edit = m_line;
    }
    edit->setObjectName(objectNameFor(QStringLiteral("input"), m_field.name));
    edit->installEventFilter(this);
    // A text edit receives its mouse presses on the viewport but its focus events on itself, so
    // both are watched.
    if (m_multi)
        m_multi->viewport()->installEventFilter(this);
    if (m_readonly)
        edit->setFocusPolicy(Qt::NoFocus);

    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(2);
    rowLayout->addWidget(edit, 1);
    if (!m_readonly) {
        m_clear = makeClearButton();
        rowLayout->addWidget(m_clear, 0, Qt::AlignTop);
        // The control is emptied by hand because refresh() leaves the text alone while the field
        // has the focus, and this button does not take the focus away.
        connect(m_clear, &QToolButton::clicked, this, [this] {
            setCurrentText(QString());
            updateDecoration();
            writeNull();
        });
    }
    // The row must be complete and in place before the value is loaded, since updateDecoration()
    // touches both the edit and the clear button.
    setControl(row);
    setCurrentText(m_model->texts().text(m_field.name));
    updateDecoration();
}

QWidget *TextFieldEditor::focusTarget() const
{
    // Without a target, eventFilter() does no pasting or committing and focusQuietly() does
    // nothing.
    if (m_readonly)
        return nullptr;
    return m_line ? static_cast<QWidget *>(m_line) : m_multi;
}

bool TextFieldEditor::isEditing() const
{
    return m_line ? m_line->hasFocus() : m_multi->hasFocus();
}

QString TextFieldEditor::currentText() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void TextFieldEditor::setCurrentText(const QString &text)
{
    // Setting the same text again would throw away the cursor position and selection for nothing.
    if (text == currentText())
        return;
    if (m_line) {
        m_line->setText(text);
        // A value put in from elsewhere shows its start (a long name its
        // first words); the user's own paste leaves the cursor after it.
        if (!m_line->hasFocus())
            m_line->setCursorPosition(0);
    } else {
        // Keeps the loaded text from being taken for typing. The edit's own textChanged connection
        // is silenced too, but its height still follows through the document layout's signal,
        // which comes from another object.
        const QSignalBlocker blocker(m_multi);
        m_multi->setPlainText(text);
    }
}

// Takes over the model's text unless the user is in the field; overwriting it then would disturb
// the typing. Error, tint and clear button are brought up to date in both cases.
void TextFieldEditor::refresh()
{
    updateLearnedNote();
    if (!isEditing())
        setCurrentText(m_model->texts().text(m_field.name));
    if (!currentText().isEmpty() && !errorText().isEmpty())
        setErrorText(QString());
    updateDecoration();
}

void TextFieldEditor::onEdited()
{
    // Keeps the model's edited text in step with each keystroke; the product's value is written
    // later, by commit().
    m_model->setEditedText(m_field.name, currentText());
    updateDecoration();
}

void TextFieldEditor::commit()
{
    const QString text = currentText();
    // Writing what the product already holds would only notify for nothing.
    if (text == m_model->valueText(m_field.name))
        return;
    write(text);
}

void TextFieldEditor::keepTypedText()
{
    // Writes to the editor's own product by index, so text still in the control is kept even after
    // the model has moved on, where write() would drop it.
    if (!detached() && !m_readonly)
        m_model->writeTextAt(m_productIndex, m_field.name, currentText());
}

void TextFieldEditor::updateDecoration()
{
    const bool filled = !currentText().isEmpty();
    QWidget *edit = m_line ? static_cast<QWidget *>(m_line) : m_multi;
    if (m_multi) {
        // A text edit paints through its viewport, which an inherited rule
        // does not reach: the tint goes on the edit itself.
        const ThemeData &theme = ThemeStyle::current();
        const QString sheet = filled ? QStringLiteral("QPlainTextEdit { background-color: %1; }")
                                           .arg(ThemeStyle::css(ThemeStyle::blend(
                                               theme.inputFill, theme.colors.primary, 0.07)))
                                     : QString();
        // Compared first, because setting a style sheet restyles the widget and this runs on every
        // keystroke.
        if (m_multi->styleSheet() != sheet)
            m_multi->setStyleSheet(sheet);
    } else if (edit->property("filled").toBool() != filled) {
        edit->setProperty("filled", filled);
        ThemeStyle::repolish(edit);
    }
    // A read-only editor has no clear button.
    if (m_clear)
        m_clear->setVisible(filled);
}

// Puts the text picked in the clipboard panel into this field. Returns false when another product
// is current or the model has nothing to give; the field then stays as it was.
bool TextFieldEditor::transferPicked()
{
    if (m_model->currentProductIndex() != m_productIndex)
        return false;
    const std::optional<QString> text = m_model->transferSelectedText(m_field.name, m_field.type());
    if (!text)
        return false;
    // Shown directly, since refresh() passes over a field that has the focus, which is the usual
    // state here.
    setCurrentText(*text);
    updateDecoration();
    if (!text->isEmpty())
        setErrorText(QString());
    return true;
}

// Turns focus changes and clicks into pastes and commits. It only listens: each event still goes
// on to the base class and the control, so the cursor is placed as usual.
bool TextFieldEditor::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *target = focusTarget();
    if (!detached() && target) {
        if (watched == target && event->type() == QEvent::FocusIn) {
            // The click into a field is the paste gesture for a picked clipboard text.
            if (!quiet())
                transferPicked();
            // Runs after the paste, so it compares and writes the new text rather than the one it
            // replaced.
            commit();
        } else if (watched == target && event->type() == QEvent::FocusOut) {
            // Leaving the field is what writes typed text when the user does not press Enter.
            commit();
        } else if (event->type() == QEvent::MouseButtonPress && target->hasFocus()
                   && (watched == target || (m_multi && watched == m_multi->viewport()))) {
            // The field kept the focus while an item was picked in the panel
            // (the items take none): the click is the paste gesture all the same.
            transferPicked();
        }
    }
    return FormFieldEditor::eventFilter(watched, event);
}

// --- GrowingTextEdit ---------------------------------------------------------

GrowingTextEdit::GrowingTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // Tab moves on to the next field instead of being typed into the text.
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, &GrowingTextEdit::updateHeight);
    // Catches what textChanged misses: a new width changes the number of wrapped lines while the
    // text stays the same.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &GrowingTextEdit::updateHeight);
}

// Computes a height of two to five text lines plus margins and border. A single line still gets
// room for two, and nine lines get room for five.
QSize GrowingTextEdit::sizeHint() const
{
    const int lineHeight = fontMetrics().lineSpacing();
    // The plain text layout measures its height in wrapped lines.
    const int lines = std::clamp(int(document()->documentLayout()->documentSize().height()), 2, 5);
    // Border and padding come from the style sheet: what the viewport leaves
    // of the edit once laid out, a typical amount before.
    const int chrome
        = viewport()->height() > 0 && isVisible() ? height() - viewport()->height() : 22;
    // With three lines of 16 px, a document margin of 4 and 22 px for border and padding this
    // gives 48 + 8 + 22 + 2 = 80.
    return { QPlainTextEdit::sizeHint().width(),
             lines * lineHeight + 2 * int(document()->documentMargin()) + chrome + 2 };
}

void GrowingTextEdit::updateHeight()
{
    // Below five lines the whole text shows; beyond, it scrolls.
    const bool scrolls = document()->documentLayout()->documentSize().height() > 5;
    // With the bar switched off up to five lines, it cannot flash up while the height catches up
    // with a new line, nor narrow the text and wrap it anew.
    setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int height = sizeHint().height();
    // The comparison ends the cycle: a new height causes a resize, which queues another call here,
    // and that one finds nothing to change.
    if (height != this->height())
        setFixedHeight(height);
}

void GrowingTextEdit::resizeEvent(QResizeEvent *event)
{
    // The height is updated through the event loop, not from within the running resize, so the
    // viewport has its final size when it is measured.
    QPlainTextEdit::resizeEvent(event);
    // A new width wraps the text anew; the layout reports it on its own,
    // but the border's share is known only now.
    QMetaObject::invokeMethod(this, &GrowingTextEdit::updateHeight, Qt::QueuedConnection);
}

// --- SelectionFieldEditor ----------------------------------------------------

DropdownFieldEditor::DropdownFieldEditor(ProductFormModel *model, FormField field, bool required,
                                         bool readonly, QComboBox *comboBox, QWidget *parent)
    : FormFieldEditor(model, std::move(field), required, readonly, parent)
    , m_clear(makeClearButton())
    , m_dropdown(comboBox)
{
    m_dropdown->setObjectName(objectNameFor(QStringLiteral("input"), m_field.name));
    if (!m_readonly)
        connect(m_clear, &QToolButton::clicked, this, [this] { writeNull(); });
    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(2);
    // The combo box arrives without a parent; adding it to the row's layout gives it one.
    rowLayout->addWidget(m_dropdown);
    rowLayout->addWidget(m_clear, 0, Qt::AlignTop);
    rowLayout->addStretch();
    setControl(row);
}

// Brings the clear button and the error in line with the value; subclasses call it at the end of
// refresh().
void DropdownFieldEditor::showValueState(const QString &value)
{
    m_clear->setVisible(!m_readonly && !value.isEmpty());
    if (!value.isEmpty() && !errorText().isEmpty())
        setErrorText(QString());
}

QWidget *DropdownFieldEditor::focusTarget() const
{
    return m_readonly ? nullptr : m_dropdown;
}

bool DropdownFieldEditor::isEmpty() const
{
    return !m_model->isFilled(m_field.name);
}

void DropdownFieldEditor::applyWindowSize(QSize windowSize)
{
    // A window 1280 px wide gives 1280 * 0.234 = 299.52, so 300 px; at 600 px the share would be
    // 140, and the minimum of 160 applies.
    m_dropdown->setFixedWidth(std::max(160, qRound(windowSize.width() * dropdownWidthShare)));
}

SelectionFieldEditor::SelectionFieldEditor(ProductFormModel *model, FormField field, bool required,
                                           bool readonly, QWidget *parent)
    : DropdownFieldEditor(model, std::move(field), required, readonly, new QComboBox, parent)
    , m_combo(dropdown())
    , m_entries(ProductFormRules::selectionEntries(m_field.record))
{
    // The label is what the user sees, the value travels as item data; refresh() finds the entry
    // by that value. Items and m_entries share their order, which choose() relies on.
    for (const SelectionEntry &entry : std::as_const(m_entries))
        m_combo->addItem(entry.label, entry.value);
    if (m_readonly) {
        m_combo->setEnabled(false);
    } else {
        // A chooser: the entries are fixed, so there is nothing to type; a
        // click anywhere on it opens the list, and a typed letter jumps to
        // the entry it starts.
        m_combo->setEditable(false);
        m_combo->setFocusPolicy(Qt::StrongFocus);
        // activated comes only from the user's choice, so the index set in refresh() is not
        // written back.
        connect(m_combo, &QComboBox::activated, this, &SelectionFieldEditor::choose);
        m_combo->installEventFilter(this);
    }
    refresh();
}

bool SelectionFieldEditor::eventFilter(QObject *watched, QEvent *event)
{
    // A closed chooser leaves Enter alone; here it completes the field as
    // in every other one.
    if (watched == m_combo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // While the list is open, Enter has to reach it to pick the highlighted entry.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_combo->view()->isVisible()) {
            Q_EMIT editingCompleted();
            return true;
        }
    }
    return DropdownFieldEditor::eventFilter(watched, event);
}

void SelectionFieldEditor::choose(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    write(m_entries[index].value);
}

void SelectionFieldEditor::refresh()
{
    const QString value = m_model->valueText(m_field.name);
    // The shown entry is left alone while the user is on the chooser.
    if (!m_combo->hasFocus()) {
        const QString shown = ProductFormRules::initialSelection(m_field.name, value);
        const QSignalBlocker blocker(m_combo);
        // A value that matches no entry gives -1, which leaves the chooser blank instead of
        // showing a wrong entry.
        const int index = m_combo->findData(shown);
        m_combo->setCurrentIndex(index);
    }
    // Gets the product's own value, not the entry shown: a preselected entry alone does not bring
    // up the clear button.
    showValueState(value);
}

// --- Many2one ----------------------------------------------------------------

Many2onePopup::Many2onePopup(ProductFormModel *model, FormField field, bool readonly,
                             QWidget *parent)
    : QFrame(parent, Qt::Popup)
    , m_model(model)
    , m_field(std::move(field))
    , m_readonly(readonly)
    , m_search(new SearchLineEdit(this))
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("many2onePopup"));
    // Each opening uses a new popup, which is deleted once it closes; nobody should hold on to it
    // beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setMaximumHeight(maxHeight);
    const ThemeData &theme = ThemeStyle::current();
    setStyleSheet(
        QStringLiteral("QFrame#many2onePopup { background-color: %1; border: 1px solid %2; "
                       "border-radius: 8px; }"
                       "QListWidget::item { padding: 8px 12px; }")
            .arg(ThemeStyle::css(theme.colors.surfaceContainer),
                 ThemeStyle::css(theme.colors.outlineVariant)));
    m_search->setObjectName(QStringLiteral("many2oneSearchBox"));
    // The popup's search box speaks English in every language.
    //% "Search"
    m_search->setPlaceholderText(qtTrId("search_choices"));
    m_list->setObjectName(QStringLiteral("many2oneList"));
    m_list->setUniformItemSizes(true);
    m_list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    // Each change of the search text starts a new load; load() sorts out answers that arrive too
    // late.
    connect(m_search, &QLineEdit::textChanged, this, &Many2onePopup::reload);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { pick(m_list->row(item), false); });
    m_search->installEventFilter(this);
    // Both widgets are filtered, so Enter and Escape work the same in the search box and in the
    // list.
    m_list->installEventFilter(this);
}

void Many2onePopup::reload()
{
    launch(load(m_search->text(), ++m_generation));
}

// Fetches the matching ids and fills the list. The arguments are taken by value because they have
// to outlive the suspension, when the caller's strings may be gone.
QCoro::Task<> Many2onePopup::load(QString searchText, int generation)
{
    // Guarded pointers, since the popup can be closed and deleted while the coroutine waits.
    QPointer<Many2onePopup> self(this);
    QPointer<ProductFormModel> model(m_model);
    if (!model)
        co_return;
    const QStringList ids = co_await model->many2oneItems(m_field.name, searchText, m_readonly);
    // Typing "a" and then "ab" starts two loads; if the answer for "a" comes last, its generation
    // is the older one and it is dropped. `self` is tested first, because m_generation is a member
    // of the popup.
    if (!self || generation != m_generation)
        co_return;
    fill(ids);
}

void Many2onePopup::fill(const QStringList &ids)
{
    m_list->clear();
    for (const QString &id : ids) {
        auto *item
            = new QListWidgetItem(ProductFormRules::many2oneName(m_field.record, id), m_list);
        // The row shows the name, while pick() reads the id from here.
        item->setData(Qt::UserRole, id);
    }
    // The current choice is marked when the list holds it, else the first item.
    const qsizetype current = ids.indexOf(m_model->valueText(m_field.name));
    // indexOf gives -1 for a value that is not listed, for instance after a narrowing search; the
    // first row is marked then.
    if (m_list->count() > 0)
        m_list->setCurrentRow(int(std::max<qsizetype>(current, 0)));
    const int rows = std::min(m_list->count(), 8);
    const int rowHeight = m_list->count() > 0 ? m_list->sizeHintForRow(0) : 32;
    // Three rows of 34 px give 106 px and twenty rows are cut to eight, the rest scrolling. An
    // empty list keeps one row's height: 32 + 4 = 36.
    m_list->setFixedHeight(std::max(rowHeight, rows * rowHeight) + 4);
    adjustSize();
}

void Many2onePopup::pick(int row, bool byKeyboard)
{
    // Null when the list has no such row, as with Enter on an empty result; the popup then stays
    // open.
    QListWidgetItem *item = m_list->item(row);
    if (!item)
        return;
    const QString id = item->data(Qt::UserRole).toString();
    // The id is copied before closing. Deletion on close is deferred to the event loop, so the
    // signal can still be sent, and its receiver finds the popup already closed and can move the
    // focus.
    close();
    Q_EMIT chosen(id, byKeyboard);
}

bool Many2onePopup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Without a current row Enter takes the first one.
            pick(std::max(0, m_list->currentRow()), true);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        // The arrow keys move the mark in the list while the focus, and so the typing, stays in
        // the search box.
        if (watched == m_search && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            const int step = key->key() == Qt::Key_Down ? 1 : -1;
            m_list->setCurrentRow(std::clamp(m_list->currentRow() + step, 0, m_list->count() - 1));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

Many2oneFieldEditor::Many2oneFieldEditor(ProductFormModel *model, FormField field, bool required,
                                         bool readonly, QWidget *parent)
    : DropdownFieldEditor(model, std::move(field), required, readonly, new Many2oneComboBox, parent)
    , m_combo(static_cast<Many2oneComboBox *>(dropdown()))
{
    m_combo->setEnabled(!m_readonly);
    m_combo->setFocusPolicy(m_readonly ? Qt::NoFocus : Qt::StrongFocus);
    // The combo box only asks for a popup; the choices live in Many2onePopup, not in the box's own
    // list.
    connect(m_combo, &Many2oneComboBox::popupRequested, this, &Many2oneFieldEditor::openPopup);
    refresh();
}

void Many2oneFieldEditor::openPopup()
{
    // A second request while a popup is still there is ignored.
    if (m_readonly || m_popup)
        return;
    m_popup = new Many2onePopup(m_model, m_field, m_readonly, this);
    // The value is written first, then the focus returns to the field. Only a keyboard pick also
    // reports the field as completed; after a mouse pick the user stays on it.
    connect(m_popup, &Many2onePopup::chosen, this, [this](const QString &id, bool byKeyboard) {
        write(id);
        m_combo->setFocus(Qt::OtherFocusReason);
        if (byKeyboard)
            Q_EMIT editingCompleted();
    });
    m_popup->setFixedWidth(std::max(m_combo->width(), 240));
    // The popup is a window of its own, so it needs screen coordinates; it opens 2 px below the
    // box.
    m_popup->move(m_combo->mapToGlobal(QPoint(0, m_combo->height() + 2)));
    m_popup->show();
    m_popup->searchBox()->setFocus(Qt::PopupFocusReason);
    // Starts the first load, with an empty search text; the list fills in when the answer arrives.
    m_popup->reload();
}

void Many2oneFieldEditor::refresh()
{
    const QString value = m_model->valueText(m_field.name);
    // The value is an id; the user sees the option's name, and an id the
    // options do not know shows as empty while the product keeps it.
    const QString name = ProductFormRules::many2oneName(m_field.record, value);
    // The box holds one item at most, the current name. It is rebuilt only when that name differs,
    // with signals blocked.
    if (m_combo->count() != 1 || m_combo->itemText(0) != name) {
        const QSignalBlocker blocker(m_combo);
        m_combo->clear();
        if (!name.isEmpty()) {
            m_combo->addItem(name);
            m_combo->setCurrentIndex(0);
        }
    }
    showValueState(value);
}

// --- BooleanFieldEditor ------------------------------------------------------

BooleanFieldEditor::BooleanFieldEditor(ProductFormModel *model, FormField field, bool required,
                                       bool readonly, QWidget *parent)
    : FormFieldEditor(model, std::move(field), required, readonly, parent)
    , m_switch(new ToggleSwitch(m_field.label().isEmpty() ? m_field.name : m_field.label(), this))
{
    // The switch shows the label itself, or the field's name when there is none.
    hideLabel();
    m_switch->setObjectName(objectNameFor(QStringLiteral("input"), m_field.name));
    m_switch->setEnabled(!m_readonly);
    connect(m_switch, &ToggleSwitch::clicked, this, [this](bool checked) {
        // The model takes texts, so the state is written as a word; refresh() reads it back
        // through isTrueText().
        write(checked ? QStringLiteral("true") : QStringLiteral("false"));
    });
    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 4, 0, 0);
    rowLayout->addWidget(m_switch);
    rowLayout->addStretch();
    setControl(row);
    refresh();
}

void BooleanFieldEditor::refresh()
{
    // Loading the value should not look like a change made by the user.
    const QSignalBlocker blocker(m_switch);
    m_switch->setChecked(ProductFormRules::isTrueText(m_model->valueText(m_field.name)));
}

QWidget *BooleanFieldEditor::focusTarget() const
{
    return m_readonly ? nullptr : m_switch;
}

// --- ImageFieldEditor --------------------------------------------------------

ImageFieldEditor::ImageFieldEditor(ProductFormModel *model, FormField field, bool required,
                                   bool readonly, QWidget *parent)
    : FormFieldEditor(model, std::move(field), required, readonly, parent)
    , m_box(new QFrame(this))
    , m_thumbnail(new QLabel(m_box))
    , m_placeholderIcon(new IconView(MaterialIcon::Image, 22, m_box))
    , m_delete(new QToolButton(this))
{
    m_box->setObjectName(objectNameFor(QStringLiteral("picture"), m_field.name));
    m_box->setCursor(Qt::PointingHandCursor);
    // Tab reaches the box (Enter or Space takes the picked picture, Delete
    // empties it); a click leaves the focus in the field being edited.
    if (!m_readonly)
        m_box->setFocusPolicy(Qt::TabFocus);
    m_box->installEventFilter(this);
    m_thumbnail->setAlignment(Qt::AlignCenter);
    m_thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_placeholderIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(m_thumbnail, 0, Qt::AlignCenter);
    boxLayout->addWidget(m_placeholderIcon, 0, Qt::AlignCenter);

    m_delete->setObjectName(objectNameFor(QStringLiteral("deletePicture"), m_field.name));
    m_delete->setProperty("variant", QStringLiteral("pictureDelete"));
    //% "Clear field"
    m_delete->setToolTip(qtTrId("tooltip_clear_field"));
    m_delete->setFocusPolicy(Qt::NoFocus);
    m_delete->setFixedSize(deleteButtonSide, deleteButtonSide);
    setThemedIcon(
        m_delete, MaterialIcon::Close, [](const ThemeData &theme) { return theme.colors.onError; },
        14);
    // The picture goes through the model and its refresh; the button changes nothing on screen by
    // itself.
    connect(m_delete, &QToolButton::clicked, this, [this] { writeNull(); });

    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(m_box);
    rowLayout->addStretch();
    setControl(row);
    // The delete button is in no layout, so it must be moved by hand whenever the row or the box
    // moves.
    row->installEventFilter(this);
    showValue();
}

void ImageFieldEditor::refresh()
{
    showValue();
}

void ImageFieldEditor::showValue()
{
    const nlohmann::ordered_json &value = m_model->value(m_field.name);
    // Lives on between calls, so the reference below stays valid when the value is not a string;
    // such a value counts as no picture.
    static const std::string none;
    const std::string &text = value.is_string() ? value.get_ref<const std::string &>() : none;
    // Decoded once per picture, and kept only as large as a thumbnail needs.
    if (!m_decoded || text != m_shownValue) {
        // The flag makes the first call decode even when the text is empty and equals the initial
        // m_shownValue. Data that cannot be decoded gives the placeholder and is not tried again
        // until the text changes.
        m_decoded = true;
        m_shownValue = text;
        const QByteArray bytes = ProductFormRules::pictureBytes(value);
        const QImage image
            = bytes.isEmpty() ? QImage() : decodeBoundedPicture(bytes, keptPictureSide);
        m_picture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    }
    const bool filled = !m_picture.isNull();
    m_box->setProperty("filled", filled);
    ThemeStyle::repolish(m_box);
    m_thumbnail->setVisible(filled);
    m_placeholderIcon->setVisible(!filled);
    m_delete->setVisible(filled && !m_readonly);
    // Picture and placeholder have different widths, so the last known window size is applied
    // again.
    applyWindowSize(m_windowSize);
}

// For a 1280 x 800 window the box is 44 px high and 45 px wide with a picture, 40 px without.
// Small windows stop at 40 px in height and 36 px in width.
void ImageFieldEditor::applyWindowSize(QSize windowSize)
{
    m_windowSize = windowSize;
    const int height = std::max(40, qRound(windowSize.height() * thumbnailHeightShare));
    const int width = std::max(
        36,
        qRound(windowSize.width() * (hasPicture() ? thumbnailWidthShare : placeholderWidthShare)));
    m_box->setFixedSize(width, height);
    if (hasPicture()) {
        const qreal ratio = devicePixelRatioF();
        // Scaled in device pixels to stay sharp: a 45 x 44 box at ratio 2 gives room for 86 x 84
        // pixels, shown as 43 x 42. The 2 px taken off leave space for a frame. Scaling always
        // starts from m_picture, so repeated resizing does not blur it.
        QPixmap scaled = m_picture.scaled(QSize(width - 2, height - 2) * ratio, Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        m_thumbnail->setPixmap(scaled);
    }
    placeDeleteButton();
}

void ImageFieldEditor::placeDeleteButton()
{
    // A small round button over the thumbnail's upper right corner.
    const QPoint corner = m_box->mapTo(this, QPoint(m_box->width(), 0));
    // With a side of 20 the button starts 14 px left of the corner and reaches 6 px beyond it,
    // both to the right and upwards.
    m_delete->move(corner.x() - deleteButtonSide + 6, corner.y() - 6);
    // The row is a sibling and might otherwise cover the button.
    m_delete->raise();
}

QWidget *ImageFieldEditor::focusTarget() const
{
    return m_readonly ? nullptr : m_box;
}

void ImageFieldEditor::takePickedPicture()
{
    // Like write(), this stops when another product is current, so the picture cannot land in the
    // wrong one.
    if (!m_readonly && !detached() && m_model->currentProductIndex() == m_productIndex)
        m_model->transferSelectedImage(m_field.name);
}

bool ImageFieldEditor::eventFilter(QObject *watched, QEvent *event)
{
    // No return here: the move or resize still has to reach the widget.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        placeDeleteButton();
    if (watched == m_box && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        takePickedPicture();
        // Swallowed when the editor can take a picture; a read-only box lets the click pass on.
        return !m_readonly;
    }
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            takePickedPicture();
            return true;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // Goes through the button, so keyboard and mouse share one path; without a picture the
            // button is hidden and the key does nothing.
            if (m_delete->isVisible())
                m_delete->click();
            return true;
        default:
            break;
        }
    }
    return FormFieldEditor::eventFilter(watched, event);
}
