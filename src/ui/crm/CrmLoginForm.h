#pragma once

#include "crm/CrmConnector.h"

#include <QScrollArea>

class BusyButton;
class BusyIndicator;
class CrmConnectionViewModel;
class IconView;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TextField;

// The form that connects the company's CRM from this computer, shown in the
// product form's place until the connection exists: the fields the shop
// system asks for, or its authorisation in the browser. Centred, at most
// 400 px wide, scrolling when the area is low.
class CrmLoginForm : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int maxFormWidth = 400;
    static constexpr int margin = 32;
    static constexpr int buttonHeight = 48;
    // The browser authorisation's button, in the colour shop systems of this
    // kind use for "connect with".
    static constexpr QRgb browserButtonGreen = 0xFF96BF48;

    explicit CrmLoginForm(CrmConnectionViewModel *viewModel, QWidget *parent = nullptr);

    CrmConnectionViewModel *viewModel() const { return m_viewModel; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildHeader(QWidget *parent);
    QWidget *buildInfoBox(QWidget *parent);
    QWidget *buildErrorBox(QWidget *parent);
    void buildFieldForm(QWidget *parent, QVBoxLayout *layout);
    TextField *buildField(const ConnectionField &field, QWidget *parent);
    void buildBrowserForm(QWidget *parent, QVBoxLayout *layout);
    void connectWithFields();
    bool validateFields();
    void retranslate();
    void restyle();
    void refresh();

    CrmConnectionViewModel *m_viewModel;
    bool m_browser;
    QList<ConnectionField> m_fields;

    QFrame *m_iconTile = nullptr;
    IconView *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_connectionLink = nullptr;
    QFrame *m_infoBox = nullptr;
    IconView *m_infoIcon = nullptr;
    QLabel *m_infoText = nullptr;
    QFrame *m_errorBox = nullptr;
    QLabel *m_errorText = nullptr;

    // A form of fields, one per ConnectionField.
    QList<TextField *> m_inputs;
    QList<QToolButton *> m_secretToggles;
    BusyButton *m_connect = nullptr;

    // The browser authorisation.
    QPushButton *m_browserButton = nullptr;
    IconView *m_browserIcon = nullptr;
    BusyIndicator *m_browserSpinner = nullptr;
    QLabel *m_browserLabel = nullptr;
};
