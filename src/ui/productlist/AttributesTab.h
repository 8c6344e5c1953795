#pragma once

#include "crm/Product.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <chrono>

class ClipboardViewModel;
class ProductViewModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The attribute editor inside the product form: a name and a comma
// separated list of values make one attribute of the current product;
// below, one card per attribute with its delete button, and how many
// variants the product has (read from its page). A click into either input
// takes the clipboard panel's picked text item.
class AttributesTab : public QWidget
{
    Q_OBJECT

public:
    // The picked clipboard item stays marked for a moment after it went into
    // an input, so the user sees which one went.
    static constexpr std::chrono::milliseconds clipboardSelectionClearDelay { 100 };

    // `clipboard` may be null (no clipboard panel): the inputs then take
    // nothing on a click.
    AttributesTab(ProductViewModel *viewModel, ClipboardViewModel *clipboard,
                  QWidget *parent = nullptr);

    QLineEdit *nameInput() const { return m_name; }
    QLineEdit *valuesInput() const { return m_values; }
    QPushButton *addButton() const { return m_add; }

    // The values input's text split at every comma, each part trimmed; empty
    // parts stay.
    static QStringList splitValues(const QString &text);

    // Puts the clipboard panel's picked text item into `input` (caret at the
    // end), marks the item used and clears the panel's pick shortly after.
    void fillTextFieldsWithClipboard(QLineEdit *input);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void addAttribute();
    void rebuildAttributes();
    void updateVariantsSummary();
    void retranslate();

    QPointer<ProductViewModel> m_viewModel;
    QPointer<ClipboardViewModel> m_clipboard;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QLabel *m_valuesLabel;
    QLineEdit *m_values;
    QPushButton *m_add;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    QLabel *m_variantsSummary;
    ProductAttributes m_shown;
    bool m_built = false;
};
