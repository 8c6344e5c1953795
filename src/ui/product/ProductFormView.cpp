/*
 * Builds and maintains a scrolling form whose editors are generated from the model's field schema.
 * The constructor lays out two stacked pages and the fixed frame of the form; rebuild() then fills
 * the main, picture and optional sections. Search and product changes pass through
 * onProductsChanged(), which compares the model's structure key with the one last built and either
 * rebuilds or refreshes in place. The three editor lists are shared by validation, focus movement,
 * styling and sizing, so editors are detached and dropped from the lists before their widgets are
 * cleared.
 */
#include "ui/product/ProductFormView.h"

#include "l10n/Translations.h"
#include "theme/ThemeStyle.h"
#include "ui/clipboard/ClipboardFlowLayout.h"
#include "ui/icons/IconView.h"
#include "ui/product/ProductFieldEditors.h"
#include "ui/widgets/WheelGuard.h"
#include "ui/widgets/WrappingLabel.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int fieldSpacing = 6;
// Top margin of a section header. With the column's spacing of 6 it puts the header's text 18
// pixels below whatever stands before it.
constexpr int sectionSpacing = 12;

// An empty optional equals neither string, so an unknown role counts as not an administrator. The
// comparison is exact: "Admin" would not match.
bool isAdministratorRole(const std::optional<QString> &role)
{
    return role == QLatin1String("admin") || role == QLatin1String("superadmin");
}

// The object name is more than a label for lookups: restyle() selects headers by it to give them
// their colour, so a rename must be made in both places.
QLabel *sectionLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    ThemeStyle::setTextStyle(label, TextRole::TitleSmall);
    return label;
}

} // namespace

// --- FieldsSection -----------------------------------------------------------

FieldsSection::FieldsSection(const QList<FormField> &fields, const FieldBuilder &build,
                             QWidget *parent)
    : QWidget(parent)
{
    // The split keeps the schema's order within each group: with B and D required, A, B, C, D
    // becomes B, D and then A, C. m_editors is filled in that same visible order, which the Tab
    // order and focusNextField() rely on.
    setObjectName(QStringLiteral("fieldsSection"));
    QList<FormField> required;
    QList<FormField> others;
    for (const FormField &field : fields)
        (field.isRequired() ? required : others).append(field);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(fieldSpacing);
    if (!required.isEmpty()) {
        // The number counts the required fields passed in, whether they are filled or not.
        QLabel *header = sectionLabel(QStringLiteral("requiredFieldsHeader"), this);
        //% "Required fields"
        header->setText(qtTrId("required_fields") + QStringLiteral(" (")
                        + QString::number(required.size()) + u')');
        layout->addWidget(header);
        for (const FormField &field : std::as_const(required)) {
            // The builder may return an editor without a parent; adding it to the layout makes
            // this section its parent and owner.
            FormFieldEditor *editor = build(field, true);
            layout->addWidget(editor);
            m_editors.append(editor);
        }
    }
    // The divider needs something on both sides. When all fields are required, or none are, the
    // fields stand without it.
    if (!required.isEmpty() && !others.isEmpty()) {
        auto *divider = new QWidget(this);
        divider->setObjectName(QStringLiteral("otherFieldsDivider"));
        auto *row = new QHBoxLayout(divider);
        row->setContentsMargins(0, 8, 0, 8);
        row->setSpacing(12);
        auto *left = new QFrame(divider);
        left->setFrameShape(QFrame::HLine);
        auto *right = new QFrame(divider);
        right->setFrameShape(QFrame::HLine);
        //% "Other fields"
        auto *label = new QLabel(qtTrId("other_fields"), divider);
        label->setObjectName(QStringLiteral("otherFieldsLabel"));
        ThemeStyle::setTextStyle(label, TextRole::LabelMedium);
        // Equal stretch on both lines keeps the label in the middle at its natural width.
        row->addWidget(left, 1);
        row->addWidget(label);
        row->addWidget(right, 1);
        layout->addWidget(divider);
    }
    for (const FormField &field : std::as_const(others)) {
        FormFieldEditor *editor = build(field, false);
        layout->addWidget(editor);
        m_editors.append(editor);
    }
}

// --- ProductFormView ---------------------------------------------------------

ProductFormView::ProductFormView(ProductViewModel *products, ClipboardViewModel *clipboard,
                                 QWidget *parent)
    : QWidget(parent)
    , m_products(products)
    , m_model(new ProductFormModel(products, clipboard, this))
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("productForm"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_stack);
    m_stack->addWidget(buildNotice());
    m_stack->addWidget(buildForm());
    m_stack->setCurrentWidget(m_model->hasSchema() ? m_form : m_notice);
    // A new search and a changed product list take the same path, since either can alter which
    // editors exist. Learned data only refreshes the existing editors, with no rebuild.
    connect(m_model, &ProductFormModel::searchTextChanged, this,
            &ProductFormView::onProductsChanged);
    connect(m_model, &ProductFormModel::learnedChanged, this, &ProductFormView::refreshValues);
    if (m_products)
        connect(m_products, &ProductViewModel::changed, this, &ProductFormView::onProductsChanged);
    // These two calls use widgets made by buildNotice() and buildForm(), so they must stay after
    // both. No editors exist yet, so the refresh inside restyle() has nothing to visit.
    restyle();
    retranslate();
    // The starting count for onProductsChanged(), which reads a lower count at the next change as
    // a removal.
    m_lastProductCount = m_products ? m_products->productCount() : 0;
    if (m_model->hasSchema())
        rebuild();
    updateNotice();
}

// The body runs before QWidget deletes the children, so the editors are still alive here and can
// be detached.
ProductFormView::~ProductFormView()
{
    // Editors losing the focus while the form goes must not write.
    for (FormFieldEditor *editor : editors())
        editor->detach();
}

QWidget *ProductFormView::buildNotice()
{
    m_notice = new QWidget(this);
    m_notice->setObjectName(QStringLiteral("noSchemaNotice"));
    auto *icon = new IconView(MaterialIcon::CloudOff, 64, m_notice);
    icon->setObjectName(QStringLiteral("noSchemaIcon"));
    icon->setColorPick([](const ThemeData &theme) { return theme.colors.onSurfaceVariant; });
    m_noticeText = new WrappingLabel(m_notice);
    m_noticeText->setObjectName(QStringLiteral("noSchemaText"));
    m_noticeText->setAlignment(Qt::AlignCenter);
    ThemeStyle::setTextStyle(m_noticeText, TextRole::BodyLarge);
    m_configure = new QPushButton(m_notice);
    m_configure->setObjectName(QStringLiteral("configureCrmButton"));
    m_configure->setCursor(Qt::PointingHandCursor);
    m_configure->setLayoutDirection(Qt::RightToLeft); // the icon after the text
    setThemedIcon(
        m_configure, MaterialIcon::OpenInNew,
        [](const ThemeData &theme) { return theme.colors.onPrimary; }, 18);
    connect(m_configure, &QPushButton::clicked, this, &ProductFormView::configureCrmRequested);

    auto *column = new QVBoxLayout(m_notice);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(16);
    // This stretch and the one at the end share the spare height equally, which centres the icon,
    // text and button vertically.
    column->addStretch();
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(m_noticeText);
    column->addWidget(m_configure, 0, Qt::AlignHCenter);
    column->addStretch();
    return m_notice;
}

QWidget *ProductFormView::buildSectionHeader(const QString &name, const QString &text)
{
    // Created without a parent: the caller must add it to a layout or set a parent, or nobody owns
    // it.
    QLabel *header = sectionLabel(name, nullptr);
    header->setText(text);
    header->setContentsMargins(0, sectionSpacing, 0, 2);
    return header;
}

QWidget *ProductFormView::buildForm()
{
    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("productFormPage"));
    m_scroll = new QScrollArea(m_form);
    m_scroll->setObjectName(QStringLiteral("productFormScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A click on a picture or a header leaves the focus in the field being edited.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The content follows the width of the viewport, so fields wrap or shrink to fit; the
    // horizontal scroll bar can therefore stay off.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);

    // Has no parent until setWidget() below hands it to the scroll area, which then owns it.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("productFormContent"));
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(4, 8, 12, 16);
    column->setSpacing(fieldSpacing);

    m_search = new SearchLineEdit(content);
    m_search->setObjectName(QStringLiteral("fieldSearchBox"));
    // Typing here reaches the form by way of the model: its searchTextChanged signal leads back to
    // onProductsChanged(). The search box lies outside the rebuilt sections, so it keeps its text
    // and focus.
    connect(m_search, &QLineEdit::textChanged, m_model, &ProductFormModel::setSearchText);
    column->addWidget(m_search);
    column->addSpacing(4);

    // The section widgets and their layouts are made once and stay; rebuild() replaces only what
    // is inside them. Each needs a layout from the start, because clearSection() and rebuild() use
    // it without a check.
    m_mainSection = new QWidget(content);
    m_mainSection->setObjectName(QStringLiteral("mainFieldsSection"));
    new QVBoxLayout(m_mainSection);
    m_mainSection->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_mainSection);

    // Its text is set in retranslate(); the attribute names below are the CRM's.
    m_attributesHeader
        = static_cast<QLabel *>(buildSectionHeader(QStringLiteral("attributesHeader"), QString()));
    // The cast above holds because buildSectionHeader() returns the label made by sectionLabel().
    // Keep the two in step if the header ever becomes another kind of widget.
    m_attributesHeader->setParent(content);
    column->addWidget(m_attributesHeader);
    // rebuild() does not clear this slot, so an editor placed here survives changes of product,
    // search and language.
    m_attributeSlot = new QWidget(content);
    m_attributeSlot->setObjectName(QStringLiteral("attributeEditorSlot"));
    new QVBoxLayout(m_attributeSlot);
    m_attributeSlot->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_attributeSlot);

    m_imagesSection = new QWidget(content);
    m_imagesSection->setObjectName(QStringLiteral("imagesSection"));
    new QVBoxLayout(m_imagesSection);
    m_imagesSection->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_imagesSection);

    m_optionalSection = new QWidget(content);
    m_optionalSection->setObjectName(QStringLiteral("optionalSection"));
    new QVBoxLayout(m_optionalSection);
    m_optionalSection->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_optionalSection);
    column->addStretch(1);
    m_scroll->setWidget(content);
    // Scrolling the form never turns a drop-down it passes over.
    WheelGuard::install(content);

    // Belongs to the page rather than to the scrolled content, so the buttons stay in view below
    // the form. The scroll area has the stretch and takes the spare height.
    m_actionRowSlot = new QWidget(m_form);
    m_actionRowSlot->setObjectName(QStringLiteral("actionRowSlot"));
    new QVBoxLayout(m_actionRowSlot);
    m_actionRowSlot->layout()->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QVBoxLayout(m_form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_actionRowSlot);
    return m_form;
}

FormFieldEditor *ProductFormView::buildFieldWidget(const FormField &field, bool required,
                                                   bool readonly, QWidget *parent)
{
    FormFieldEditor *editor = nullptr;
    // There is no default case. A new FormControl value needs its own branch, or the editor stays
    // null for the connect below and for callers that use the result unchecked.
    switch (ProductFormRules::controlFor(field)) {
    case FormControl::Many2One:
        editor = new Many2oneFieldEditor(m_model, field, required, readonly, parent);
        break;
    case FormControl::Image:
        editor = new ImageFieldEditor(m_model, field, required, readonly, parent);
        break;
    case FormControl::Selection:
        editor = new SelectionFieldEditor(m_model, field, required, readonly, parent);
        break;
    case FormControl::Boolean:
        editor = new BooleanFieldEditor(m_model, field, required, readonly, parent);
        break;
    case FormControl::MultiLineText:
        // Both text branches share one class; the flag before the parent is true for multi-line
        // input and false for a single line, which also serves numbers.
        editor = new TextFieldEditor(m_model, field, required, readonly, true, parent);
        break;
    case FormControl::Number:
    case FormControl::Text:
        editor = new TextFieldEditor(m_model, field, required, readonly, false, parent);
        break;
    }
    // The captured pointer cannot outlive its editor, because the connection ends when the editor,
    // its sender, is destroyed.
    connect(editor, &FormFieldEditor::editingCompleted, this,
            [this, editor] { focusNextField(editor); });
    return editor;
}

QList<FormFieldEditor *> ProductFormView::editors() const
{
    // The order is that of the form from top to bottom, which lets validate() treat the first
    // failure it meets as the topmost one.
    return m_mainEditors + m_imageEditors + m_optionalEditors;
}

// Gives null when the field has no editor at present. validate() uses that to recognise a required
// field that is not on the form.
FormFieldEditor *ProductFormView::editor(const QString &fieldName) const
{
    for (FormFieldEditor *editor : editors()) {
        if (editor->fieldName() == fieldName)
            return editor;
    }
    return nullptr;
}

bool ProductFormView::showsNotice() const
{
    return m_stack->currentWidget() == m_notice;
}

void ProductFormView::onProductsChanged()
{
    // A write from inside an update (a control losing the focus while the
    // form is rebuilt) is taken up once the update is done.
    if (m_updating) {
        m_changedAgain = true;
        return;
    }
    // Each pass clears the flag first and repeats if a nested call sets it again. A control that
    // writes while it loses focus during rebuild() thus causes a second pass instead of a rebuild
    // within a rebuild.
    m_updating = true;
    do {
        m_changedAgain = false;
        updateNotice();
        if (!m_model->hasSchema())
            break;
        FormFieldEditor *editing = nullptr;
        for (FormFieldEditor *editor : std::as_const(m_mainEditors)) {
            if (editor->isEditing())
                editing = editor;
        }
        // Tells whether the held texts belong to a product other than the current one. It decides
        // below whether the typed text can be kept and whether the focus should return to the same
        // field.
        const bool otherProduct = m_model->texts().productIndex() != m_model->currentProductIndex();
        const int productCount = m_products ? m_products->productCount() : 0;
        // What was typed but not yet written is kept before its control goes:
        // in its own product, whether that stays current or another one was
        // picked or added; after a removal its position may hold another product.
        if (editing && m_model->structureKey() != m_builtKey
            && (!otherProduct || productCount >= m_lastProductCount))
            editing->keepTypedText();
        // Updated only after the test above has used the old value. Going from 3 products to 4
        // with a new current index keeps the typed text; going from 3 to 2 with a new index drops
        // it.
        m_lastProductCount = productCount;
        // Stays empty when another product is current, so neither the text nor the focus of the
        // old product's field is carried over to the new one.
        const QString editingField = editing && !otherProduct ? editing->fieldName() : QString();
        m_model->syncTexts(editingField);
        // The key is asked for again because syncTexts() has run since the first comparison. Equal
        // keys mean the existing editors still fit and only their values need a refresh.
        if (m_model->structureKey() != m_builtKey) {
            // A picture filled or emptied from the keyboard rebuilds the
            // pictures; the focus stays on that picture rather than passing
            // along the fields as the old boxes go.
            QString focusedPicture;
            for (FormFieldEditor *editor : std::as_const(m_imageEditors)) {
                if (editor->isEditing() && !otherProduct) {
                    focusedPicture = editor->fieldName();
                    editor->focusTarget()->clearFocus();
                }
            }
            rebuild();
            // The same product: the user goes on typing where they were.
            const QString focusAgain = editingField.isEmpty() ? focusedPicture : editingField;
            if (FormFieldEditor *again = focusAgain.isEmpty() ? nullptr : editor(focusAgain))
                again->focusQuietly();
        } else {
            refreshValues();
        }
    } while (m_changedAgain);
    m_updating = false;
}

void ProductFormView::clearSection(QWidget *section)
{
    QLayout *layout = section->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deletion waits for the event loop, since this may run inside a signal of the very
            // editor being removed. Until then the old widget would still be drawn, so it is
            // hidden at once.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() passes the item to the caller, and deleting a layout item does not delete its
        // widget; both have to be released.
        delete item;
    }
}

void ProductFormView::rebuild()
{
    // The old editors live on until their deferred deletion, so they are cut off first. The lists
    // are emptied next, so that nothing reaches them through editors() in the meantime.
    for (FormFieldEditor *editor : editors())
        editor->detach();
    m_mainEditors.clear();
    m_imageEditors.clear();
    m_optionalEditors.clear();
    clearSection(m_mainSection);
    clearSection(m_imagesSection);
    clearSection(m_optionalSection);
    // Synced before the key is stored, so that m_builtKey describes the state the editors below
    // are built from. Callers such as changeEvent() have not synced beforehand.
    m_model->syncTexts();
    m_builtKey = m_model->structureKey();

    const FormFieldGroups groups = m_model->groups();

    // The constructor calls the builder at once and its editors are copied out right after. They
    // are made without a parent, as the section's layout adopts them.
    auto *fields = new FieldsSection(
        groups.main,
        [this](const FormField &field, bool required) {
            return buildFieldWidget(field, required, false, nullptr);
        },
        m_mainSection);
    m_mainEditors = fields->editors();
    m_mainSection->layout()->addWidget(fields);

    if (!groups.images.isEmpty()) {
        m_imagesSection->layout()->addWidget(
            buildSectionHeader(QStringLiteral("imagesHeader"), /*% "Images" */ qtTrId("images")));
        auto *pictures = new QWidget;
        pictures->setObjectName(QStringLiteral("imageFields"));
        auto *flow = new ClipboardFlowLayout(pictures, imageSpacing);
        flow->setContentsMargins(0, 0, 0, 0);
        QList<FormFieldEditor *> filled;
        QList<FormFieldEditor *> empty;
        for (const FormField &field : groups.images) {
            // static_cast checks nothing, so this relies on controlFor() giving FormControl::Image
            // for every field in the images group.
            auto *editor = static_cast<ImageFieldEditor *>(
                buildFieldWidget(field, field.isRequired(), false, pictures));
            editor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            (editor->hasPicture() ? filled : empty).append(editor);
        }
        // Pictures that are present come first and empty boxes after them, each in schema order:
        // with only B filled, A, B, C is shown as B, A, C. The list matches the order on screen.
        m_imageEditors = filled + empty;
        for (FormFieldEditor *editor : std::as_const(m_imageEditors))
            flow->addWidget(editor);
        m_imagesSection->layout()->addWidget(pictures);
    }

    const QList<FormField> optional = m_model->optionalFieldsForDisplay(groups);
    // Without optional fields to display, the section stays empty and has no heading.
    if (groups.schemaHasOptionalFields && !optional.isEmpty()) {
        m_optionalSection->layout()->addWidget(buildSectionHeader(
            QStringLiteral("optionalHeader"),
            /*% "Optional (%n)" */ qtTrId("optional_count", int(optional.size()))));
        for (const FormField &field : optional) {
            // Optional values are shown, not typed; a switch, though, is
            // read and set at a glance, and one that looks off and ignores
            // the click only puzzles.
            const bool readonly = ProductFormRules::controlFor(field) != FormControl::Boolean;
            FormFieldEditor *editor = buildFieldWidget(field, false, readonly, m_optionalSection);
            m_optionalSection->layout()->addWidget(editor);
            m_optionalEditors.append(editor);
        }
    }

    // Shown now rather than by the layouts' later pass, so the focus can
    // return to a field at once.
    for (QWidget *section : { m_mainSection, m_imagesSection, m_optionalSection }) {
        // In a section that is not visible yet nothing is shown here; its children appear together
        // with it later.
        for (int index = 0; section->isVisible() && index < section->layout()->count(); ++index) {
            if (QWidget *widget = section->layout()->itemAt(index)->widget())
                widget->show();
        }
    }

    // New editors do not pass through refreshValues() here, so their notes are set separately.
    for (FormFieldEditor *editor : editors())
        editor->setNote(m_model->noteFor(editor->fieldName()));

    // Tab follows the form: the search box, then the fields in their order.
    QWidget *previous = m_search;
    // Only the main fields are chained. An editor without a focus target is skipped and the chain
    // continues from the one before it, so search, A, (none), C links A directly to C.
    for (FormFieldEditor *editor : std::as_const(m_mainEditors)) {
        if (QWidget *target = editor->focusTarget()) {
            QWidget::setTabOrder(previous, target);
            previous = target;
        }
    }
    // New editors have not seen a resize event, so they are given the window size now.
    applyWindowSize();
}

void ProductFormView::refreshValues()
{
    for (FormFieldEditor *editor : editors()) {
        editor->refresh();
        editor->setNote(m_model->noteFor(editor->fieldName()));
    }
}

void ProductFormView::focusNextField(FormFieldEditor *from)
{
    // Pictures and optional fields are not in this list, so indexOf() gives -1 and nothing
    // happens. From index 2 of 5, fields 3 and 4 are tried in turn, passing over those disabled or
    // without a target; after the last field the focus stays put.
    const qsizetype at = m_mainEditors.indexOf(from);
    for (qsizetype index = at + 1; at >= 0 && index < m_mainEditors.size(); ++index) {
        if (QWidget *target = m_mainEditors[index]->focusTarget(); target && target->isEnabled()) {
            // The Tab reason makes the move behave like the key: a line edit selects its text,
            // ready to be typed over.
            target->setFocus(Qt::TabFocusReason);
            m_scroll->ensureWidgetVisible(target);
            return;
        }
    }
}

bool ProductFormView::validate()
{
    // Without a schema there are no fields to check, so nothing stands in the way of the caller.
    if (!m_model->hasSchema())
        return true;
    // A required field the search hides must still be seen: show every field.
    const FormFieldGroups all = ProductFormRules::groupFields(m_model->schema(), QString());
    for (const FormField &field : all.main) {
        // The search is dropped only if a required field is both without an editor and unfilled; a
        // hidden field that has a value leaves it alone. One such field is enough, as clearing the
        // box lifts the whole filter.
        if (field.isRequired() && !editor(field.name) && !m_model->isFilled(field.name)) {
            m_search->clear();
            break;
        }
    }
    bool valid = true;
    FormFieldEditor *firstFailure = nullptr;
    for (FormFieldEditor *editor : editors()) {
        // validate() comes first in the condition so that it runs for each editor, even after a
        // failure, and each can show its own message. If the second and fifth fail, both are
        // marked and the form scrolls to the second.
        if (!editor->validate() && valid) {
            valid = false;
            firstFailure = editor;
        }
    }
    if (firstFailure)
        m_scroll->ensureWidgetVisible(firstFailure);
    return valid;
}

void ProductFormView::updateNotice()
{
    // A null view model counts as an ordinary user, who is told to contact the admin and sees no
    // configure button.
    const bool administrator = m_products && isAdministratorRole(m_products->userRole());
    m_noticeText->setText(
        administrator
            ? /*% "No CRM connection configured. Please connect to %1 to configure your CRM connection." */
            qtTrId("no_crm_admin").arg(Translations::adminPortalHost())
            : /*% "Please contact your admin to configure a CRM connection." */ qtTrId(
                "no_crm_user"));
    m_configure->setVisible(administrator);
}

// Covers the texts of widgets that live as long as the form. Headers and fields inside the
// sections get theirs while being built, which is why a language change also needs rebuild().
void ProductFormView::retranslate()
{
    //% "Search fields..."
    m_search->setPlaceholderText(qtTrId("search_fields"));
    //% "Attributes"
    m_attributesHeader->setText(qtTrId("attributes_header"));
    //% "Clear field"
    m_search->clearButton()->setToolTip(qtTrId("tooltip_clear_field"));
    //% "Configure CRM"
    m_configure->setText(qtTrId("configure_crm"));
    updateNotice();
}

void ProductFormView::restyle()
{
    const ThemeData &theme = ThemeStyle::current();
    const QColor filled = ThemeStyle::blend(theme.inputFill, theme.colors.primary, 0.07);
    // The selectors depend on object names and on the "filled" and "variant" properties of the
    // widgets, so a changed name silently loses its style. The arguments fill %1 to %8 in order;
    // %2 and %6 are each used twice.
    const QString sheet
        = QStringLiteral(
              "QLineEdit[filled=\"true\"], QPlainTextEdit[filled=\"true\"] { background-color: %1; "
              "}"
              "QLabel#requiredFieldsHeader { color: %2; }"
              "QLabel#attributesHeader, QLabel#imagesHeader, QLabel#optionalHeader { color: %3; }"
              "QLabel#otherFieldsLabel { color: %4; }"
              "QToolButton[variant=\"clearField\"] { min-width: 28px; max-width: 28px; "
              "min-height: 28px; max-height: 28px; border-radius: 14px; margin-top: 10px; }"
              "QToolButton[variant=\"pictureDelete\"] { min-width: 20px; max-width: 20px; "
              "min-height: 20px; max-height: 20px; border-radius: 10px; background-color: %2; }"
              "QFrame[filled=\"false\"] { border: 1px dashed %5; border-radius: 8px; "
              "background-color: %6; }"
              "QFrame[filled=\"true\"] { border: 1px solid %7; border-radius: 8px; "
              "background-color: %6; }"
              "QFrame[filled]:focus { border: 2px solid %8; }")
              .arg(ThemeStyle::css(filled), ThemeStyle::css(theme.colors.error),
                   ThemeStyle::css(theme.colors.onSurface),
                   ThemeStyle::css(theme.colors.onSurfaceVariant),
                   ThemeStyle::css(theme.colors.outline),
                   ThemeStyle::css(theme.colors.surfaceContainerLow),
                   ThemeStyle::css(theme.colors.outlineVariant),
                   ThemeStyle::css(theme.colors.primary));
    // setStyleSheet() itself raises a StyleChange event, which leads back here through
    // changeEvent(). The sheet is stored before it is applied, so the nested call finds it equal
    // and stops instead of looping.
    if (sheet == m_styleSheet)
        return;
    m_styleSheet = sheet;
    setStyleSheet(sheet);
    refreshValues();
}

void ProductFormView::applyWindowSize()
{
    const QSize windowSize = window()->size();
    // The margin follows the width of the whole window, not of this widget: at 1400 pixels, 1400 *
    // 0.007 = 9.8 is rounded to 10 on all four sides. As it does not depend on the form's own
    // size, setting it during a resize cannot feed back into itself.
    const int margin = qRound(windowSize.width() * marginWidthShare);
    layout()->setContentsMargins(margin, margin, margin, margin);
    for (FormFieldEditor *editor : editors())
        editor->applyWindowSize(windowSize);
}

void ProductFormView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Rebuilding makes the section headers and editors anew in the current language; without a
        // schema there are none to replace.
        if (m_model->hasSchema())
            rebuild();
    } else if (event->type() == QEvent::StyleChange) {
        restyle();
    }
    QWidget::changeEvent(event);
}

void ProductFormView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWindowSize();
}

void ProductFormView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The form may have been built before it was placed in its final window, so the size is taken
    // again once it is shown.
    applyWindowSize();
}
