#pragma once

#include "ui/widgets/SearchLineEdit.h"
#include "viewmodels/product/ProductForm.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class ToggleSwitch;
class WrappingLabel;

// One field of the product form: its label, its control and, below, a hint
// line that keeps room for the error text. Shows the current product's value
// from the form model and forwards the user's edits to it; never rebuilt
// while the product stays the same, so the control the user works in stays.
class FormFieldEditor : public QWidget
{
    Q_OBJECT

public:
    FormFieldEditor(ProductFormModel *model, FormField field, bool required, bool readonly,
                    QWidget *parent = nullptr);

    const FormField &field() const { return m_field; }
    const QString &fieldName() const { return m_field.name; }
    bool isRequired() const { return m_required; }
    bool isReadonly() const { return m_readonly; }

    // Shows the current value; the text of a control being edited stays.
    virtual void refresh() = 0;
    // The control Tab and Enter move to; null when the field takes no focus.
    virtual QWidget *focusTarget() const { return nullptr; }
    // Whether the user is working in the control (its text is theirs).
    virtual bool isEditing() const;
    // Whether the field holds no value, as the user sees it.
    virtual bool isEmpty() const;
    // Sizes that follow the window (drop-downs, pictures).
    virtual void applyWindowSize(QSize) { }
    // A required empty field shows "This field is required" and fails.
    bool validate();
    void setErrorText(const QString &text);
    QString errorText() const;
    // A line under the control about where its value came from (the page's
    // price beside the company's); hidden when empty.
    void setNote(const QString &text);
    QString note() const;
    // Another product became current while the user was typing here: the
    // typed text goes into the product the field was built for.
    virtual void keepTypedText() { }
    // Gives the control the focus without taking a picked clipboard item.
    void focusQuietly();
    // The form goes: ignore focus changes from now on.
    void detach() { m_detached = true; }
    // Shows "Learned from an earlier choice on this shop" with "Forget"
    // below the control while the value came from a learned source.
    void updateLearnedNote();
    QWidget *learnedNote() const { return m_learnedRow; }
    QPushButton *forgetButton() const { return m_forget; }

Q_SIGNALS:
    // Enter completed the field: the form moves on to the next one.
    void editingCompleted();

protected:
    void changeEvent(QEvent *event) override;
    // Puts the control (or a row with it) between the label and the hint.
    void setControl(QWidget *control);
    void hideLabel();
    QToolButton *makeClearButton();
    bool detached() const { return m_detached; }
    bool quiet() const { return m_quiet; }
    void write(const QString &text);
    void writeNull();

    ProductFormModel *m_model;
    FormField m_field;
    bool m_required;
    bool m_readonly;
    // The product the form was built for: a late focus change never writes
    // into the product that became current meanwhile.
    int m_productIndex;

private:
    void buildLearnedNote();
    void retranslateLearnedNote();

    QLabel *m_label;
    QLabel *m_hint;
    WrappingLabel *m_note;
    QVBoxLayout *m_layout;
    QWidget *m_learnedRow = nullptr;
    QLabel *m_learnedText = nullptr;
    QPushButton *m_forget = nullptr;
    bool m_detached = false;
    bool m_quiet = false;
};

// Text, long text and numbers. Writes on focus in and out and on Enter;
// the focus in is also where a picked clipboard text arrives.
class TextFieldEditor : public FormFieldEditor
{
    Q_OBJECT

public:
    TextFieldEditor(ProductFormModel *model, FormField field, bool required, bool readonly,
                    bool multiLine, QWidget *parent = nullptr);

    void refresh() override;
    QWidget *focusTarget() const override;
    bool isEditing() const override;
    bool isEmpty() const override { return currentText().isEmpty(); }
    void keepTypedText() override;
    QString currentText() const;
    QLineEdit *lineEdit() const { return m_line; }
    QPlainTextEdit *textEdit() const { return m_multi; }
    QToolButton *clearButton() const { return m_clear; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setCurrentText(const QString &text);
    // Puts the picked clipboard text in and writes it; false when none is picked.
    bool transferPicked();
    void onEdited();
    void commit();
    void updateDecoration();

    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    QToolButton *m_clear = nullptr;
};

// What the two drop-downs share: the drop-down with its clear button beside
// it, the focus, the emptiness test and the width by the window.
class DropdownFieldEditor : public FormFieldEditor
{
    Q_OBJECT

public:
    QWidget *focusTarget() const override;
    bool isEmpty() const override;
    void applyWindowSize(QSize windowSize) override;
    QToolButton *clearButton() const { return m_clear; }

protected:
    // Takes `comboBox` (without parent) into the editor's row.
    DropdownFieldEditor(ProductFormModel *model, FormField field, bool required, bool readonly,
                        QComboBox *comboBox, QWidget *parent);
    // The end of every refresh: the clear button while there is a value to
    // clear, and no error once there is a value.
    void showValueState(const QString &value);
    QComboBox *dropdown() const { return m_dropdown; }

    QToolButton *m_clear;

private:
    QComboBox *m_dropdown;
};

// A chooser over the field's selection entries: opens on a click, takes no typing.
class SelectionFieldEditor : public DropdownFieldEditor
{
    Q_OBJECT

public:
    SelectionFieldEditor(ProductFormModel *model, FormField field, bool required, bool readonly,
                         QWidget *parent = nullptr);

    void refresh() override;
    QComboBox *comboBox() const { return m_combo; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int index);

    QComboBox *m_combo;
    QList<SelectionEntry> m_entries;
};

// The many2one drop-down's face: looks like the other drop-downs, but its
// list is the searchable popup.
class Many2oneComboBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;
    void showPopup() override { Q_EMIT popupRequested(); }

Q_SIGNALS:
    void popupRequested();
};

// The searchable list of a many2one drop-down: a "Search" box over the
// options the asynchronous source gives for its text.
class Many2onePopup : public QFrame
{
    Q_OBJECT

public:
    static constexpr int maxHeight = 350;

    Many2onePopup(ProductFormModel *model, FormField field, bool readonly, QWidget *parent);

    QLineEdit *searchBox() const { return m_search; }
    QListWidget *list() const { return m_list; }
    // Asks the source for the current search text; the newest answer wins.
    void reload();

Q_SIGNALS:
    // `byKeyboard`: chosen with Enter, so the form moves on as it does
    // after Enter in any other field.
    void chosen(const QString &id, bool byKeyboard);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> load(QString searchText, int generation);
    void fill(const QStringList &ids);
    void pick(int row, bool byKeyboard);

    ProductFormModel *m_model;
    FormField m_field;
    bool m_readonly;
    SearchLineEdit *m_search;
    QListWidget *m_list;
    int m_generation = 0;
};

class Many2oneFieldEditor : public DropdownFieldEditor
{
    Q_OBJECT

public:
    Many2oneFieldEditor(ProductFormModel *model, FormField field, bool required, bool readonly,
                        QWidget *parent = nullptr);

    void refresh() override;
    Many2oneComboBox *comboBox() const { return m_combo; }
    Many2onePopup *popup() const { return m_popup; }
    void openPopup();

private:
    Many2oneComboBox *m_combo;
    QPointer<Many2onePopup> m_popup;
};

// A yes/no field as a switch; writes "true" or "false".
class BooleanFieldEditor : public FormFieldEditor
{
    Q_OBJECT

public:
    BooleanFieldEditor(ProductFormModel *model, FormField field, bool required, bool readonly,
                       QWidget *parent = nullptr);

    void refresh() override;
    QWidget *focusTarget() const override;
    ToggleSwitch *toggle() const { return m_switch; }

private:
    ToggleSwitch *m_switch;
};

// A picture field: the thumbnail with a round delete button, or a
// placeholder; a click brings the picked clipboard picture in.
class ImageFieldEditor : public FormFieldEditor
{
    Q_OBJECT

public:
    ImageFieldEditor(ProductFormModel *model, FormField field, bool required, bool readonly,
                     QWidget *parent = nullptr);

    void refresh() override;
    QWidget *focusTarget() const override;
    void applyWindowSize(QSize windowSize) override;
    bool hasPicture() const { return !m_picture.isNull(); }
    QWidget *pictureBox() const { return m_box; }
    QToolButton *deleteButton() const { return m_delete; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showValue();
    void placeDeleteButton();
    // What a click on the box does: the picked clipboard picture goes in.
    void takePickedPicture();

    QFrame *m_box;
    QLabel *m_thumbnail;
    QWidget *m_placeholderIcon;
    QToolButton *m_delete;
    std::string m_shownValue;
    bool m_decoded = false;
    QPixmap m_picture;
    QSize m_windowSize { 1440, 900 };
};

// A plain text edit that grows with its text from two to five lines.
class GrowingTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit GrowingTextEdit(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateHeight();
};
