#pragma once

#include "viewmodels/product/ProductForm.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class ClipboardViewModel;
class FormFieldEditor;
class ProductViewModel;
class QLabel;
class QLineEdit;
class SearchLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QAction;

// The main fields of the form: the required ones under "Required fields (n)"
// in the error colour, then, after an "Other fields" divider, the rest.
class FieldsSection : public QWidget
{
    Q_OBJECT

public:
    using FieldBuilder = std::function<FormFieldEditor *(const FormField &, bool required)>;

    FieldsSection(const QList<FormField> &fields, const FieldBuilder &build,
                  QWidget *parent = nullptr);

    const QList<FormFieldEditor *> &editors() const { return m_editors; }

private:
    QList<FormFieldEditor *> m_editors;
};

// The product form: the current product of the list as one scrolling form
// built from the field schema (search box, main fields, the attribute
// editor's slot, pictures, optional fields), with the action buttons' slot
// below; or, without a schema, the notice that no CRM is configured.
//
// The form is built again only when its structure changes (another product,
// another search, a picture or optional field filled or emptied); every other
// change of the product list updates the controls in place and leaves the
// text of the control being edited alone.
class ProductFormView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal marginWidthShare = 0.007;
    static constexpr int imageSpacing = 12;

    // `clipboard` may be null (no transfers then).
    ProductFormView(ProductViewModel *products, ClipboardViewModel *clipboard,
                    QWidget *parent = nullptr);
    ~ProductFormView() override;

    ProductFormModel *model() const { return m_model; }
    // Empty containers (with a layout) for the attribute editor and the
    // action buttons.
    QWidget *attributeEditorSlot() const { return m_attributeSlot; }
    QWidget *actionRowSlot() const { return m_actionRowSlot; }
    SearchLineEdit *searchBox() const { return m_search; }
    QList<FormFieldEditor *> editors() const;
    FormFieldEditor *editor(const QString &fieldName) const;
    bool showsNotice() const;
    // Shows "This field is required" under every required empty field;
    // false when there is one.
    bool validate();

Q_SIGNALS:
    // The administrator's "Configure CRM" button.
    void configureCrmRequested();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildNotice();
    QWidget *buildForm();
    QWidget *buildSectionHeader(const QString &name, const QString &text);
    FormFieldEditor *buildFieldWidget(const FormField &field, bool required, bool readonly,
                                      QWidget *parent);
    void onProductsChanged();
    void rebuild();
    void refreshValues();
    void updateNotice();
    void retranslate();
    void restyle();
    void applyWindowSize();
    void focusNextField(FormFieldEditor *from);
    void clearSection(QWidget *section);

    QPointer<ProductViewModel> m_products;
    ProductFormModel *m_model;
    QStackedWidget *m_stack;
    QWidget *m_notice = nullptr;
    QLabel *m_noticeText = nullptr;
    QPushButton *m_configure = nullptr;
    QWidget *m_form = nullptr;
    QScrollArea *m_scroll = nullptr;
    SearchLineEdit *m_search = nullptr;
    QWidget *m_mainSection = nullptr;
    QLabel *m_attributesHeader = nullptr;
    QWidget *m_attributeSlot = nullptr;
    QWidget *m_imagesSection = nullptr;
    QWidget *m_optionalSection = nullptr;
    QWidget *m_actionRowSlot = nullptr;
    QList<FormFieldEditor *> m_mainEditors;
    QList<FormFieldEditor *> m_imageEditors;
    QList<FormFieldEditor *> m_optionalEditors;
    QString m_builtKey;
    int m_lastProductCount = 0;
    QString m_styleSheet;
    bool m_updating = false;
    bool m_changedAgain = false;
};
