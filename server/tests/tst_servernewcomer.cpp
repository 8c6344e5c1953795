// A newcomer's first minutes with the program's real screens against a real
// marbleweft-server on a fresh data folder, as ./run starts it: the start
// screen, registration with consent, the main window with the product form
// from the server's default schema, and a first product clipped into the
// server's own catalogue.

#include "ScreenFixture.h"
#include "ServerProcess.h"
#include "TestSupport.h"
#include "app/MarbleweftApp.h"
#include "ui/auth/LoginPage.h"
#include "ui/main/ProductPage.h"
#include "ui/tutorial/TutorialTargets.h"
#include "viewmodels/session/ProductListAccess.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

constexpr int screenLimitMs = 20000;

template<typename T = QLineEdit> T *child(QWidget *window, const QString &name)
{
    return window->findChild<T *>(name);
}

// Types into a line edit as a person does: click into it, then keys.
bool typeInto(QWidget *window, const QString &name, const QString &text)
{
    QLineEdit *edit = child(window, name);
    if (!edit || !edit->isVisible())
        return false;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, text);
    return true;
}

// The visible popup with the given title, once one shows.
QDialog *popupTitled(QWidget *window, const QString &title)
{
    QDialog *found = nullptr;
    waitFor(
        [&] {
            for (QDialog *dialog : window->findChildren<QDialog *>(QStringLiteral("popupDialog"))) {
                const auto *label = dialog->findChild<QLabel *>(QStringLiteral("popupTitle"));
                if (dialog->isVisible() && label && label->text() == title)
                    found = dialog;
            }
            return found != nullptr;
        },
        screenLimitMs);
    return found;
}

// What the newest popup says, for failure messages.
QString popupText(QWidget *window)
{
    QStringList texts;
    for (QDialog *dialog : window->findChildren<QDialog *>(QStringLiteral("popupDialog"))) {
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            texts.append(label->text());
    }
    return texts.join(QLatin1Char('|'));
}

} // namespace

class ServerNewcomerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registersAndClipsTheFirstProduct()
    {
        ServerProcess server;
        QVERIFY2(server.start(), qPrintable(server.output()));
        ScreenFixture fixture(ScreenFixture::Backend { server.url() });

        MarbleweftApp window;
        window.resize(MarbleweftApp::defaultWindowSize);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // A fresh program has no sign-in: the start screen hands over to sign-in.
        QVERIFY(waitFor([&] { return window.currentRoute() == MarbleweftApp::loginRoute; },
                        screenLimitMs));
        auto *login = qobject_cast<LoginPage *>(window.currentScreen());
        QVERIFY(login);
        QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("modeSwitchButton")),
                          Qt::LeftButton);
        QVERIFY(login->isRegisterMode());
        QVERIFY(typeInto(&window, QStringLiteral("nameInput"), QStringLiteral("Ada Lovelace")));
        QVERIFY(typeInto(&window, QStringLiteral("emailInput"), QStringLiteral("ada@example.com")));
        QVERIFY(typeInto(&window, QStringLiteral("passwordInput"),
                         QStringLiteral("analytical-engine-1843")));
        QVERIFY(typeInto(&window, QStringLiteral("confirmPasswordInput"),
                         QStringLiteral("analytical-engine-1843")));
        auto *technical = child<QCheckBox>(&window, QStringLiteral("technicalConsentBox"));
        QVERIFY(technical && technical->isChecked());
        QTest::mouseClick(child<QCheckBox>(&window, QStringLiteral("analyticsConsentBox")),
                          Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("submitButton")),
                          Qt::LeftButton);

        // The first account of a new server is its admin; the local catalogue
        // needs no CRM sign-in, so the form comes straight from the schema.
        QVERIFY2(waitFor([&] { return window.currentRoute() == MarbleweftApp::homeRoute; },
                         screenLimitMs),
                 qPrintable(server.output()));
        auto *page = qobject_cast<ProductPage *>(window.currentScreen());
        QVERIFY(page);
        QVERIFY(page->fieldSchema().contains("name"));
        QVERIFY(page->fieldSchema().contains("categ_id"));
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("crmLoginForm")));
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("noSchemaNotice"))
                || !window.findChild<QWidget *>(QStringLiteral("noSchemaNotice"))->isVisible());
        const auto registered
            = server.sql(QStringLiteral("SELECT role, name, consent_technical, consent_analytics, "
                                        "consent_marketing, consent_given_at FROM users"));
        QCOMPARE(registered.size(), 1);
        const QVariantList &newcomer = registered.first();
        QCOMPARE(newcomer.at(0).toString(), QStringLiteral("admin"));
        QCOMPARE(newcomer.at(1).toString(), QStringLiteral("Ada Lovelace"));
        QCOMPARE(newcomer.mid(2, 3), (QVariantList { 1, 1, 0 }));
        QVERIFY(!newcomer.at(5).isNull());
        // The window knows who registered: named in the user chip, and an
        // administrator for the notices that depend on it.
        QVERIFY(waitFor([&] {
            return child<QLabel>(&window, QStringLiteral("userEmailLabel"))->text()
                == QStringLiteral("ada@example.com");
        }));
        QCOMPARE(child<QLabel>(&window, QStringLiteral("userNameLabel"))->text(),
                 QStringLiteral("Ada Lovelace"));
        QCOMPARE(page->productList()->userRole(), std::optional(QStringLiteral("admin")));

        QVERIFY(waitFor([&] {
            auto *name = child(&window, QStringLiteral("input_name"));
            return name && name->isVisible();
        }));
        QVERIFY(typeInto(&window, QStringLiteral("input_name"), QStringLiteral("Linen throw")));
        QVERIFY(typeInto(&window, QStringLiteral("input_default_code"), QStringLiteral("LT-100")));
        QVERIFY(typeInto(&window, QStringLiteral("input_list_price"), QStringLiteral("49.90")));
        auto *clip
            = child<QPushButton>(&window, QString::fromLatin1(TutorialAnchors::saveButtonKey));
        QVERIFY(clip && clip->isEnabled());
        QTest::mouseClick(clip, Qt::LeftButton);

        QDialog *success = popupTitled(&window, QStringLiteral("Success"));
        QVERIFY2(success, qPrintable(popupText(&window)));
        QCOMPARE(success->findChild<QLabel *>(QStringLiteral("popupMessage"))->text(),
                 QStringLiteral("Product saved successfully"));

        // The product is in the server's catalogue, as its operator exports it.
        const ServerProcess::CommandResult exported = server.admin({ QStringLiteral("export") });
        QCOMPARE(exported.exitCode, 0);
        const QStringList lines = exported.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        const Json product = Json::parse(lines.first().toStdString());
        QVERIFY2(product.dump().find("Linen throw") != std::string::npos, product.dump().c_str());
        QVERIFY2(product.dump().find("LT-100") != std::string::npos, product.dump().c_str());

        // The next start finds the stored sign-in and opens the main window
        // at once, with the same form.
        success->close();
        window.close();
        MarbleweftApp again;
        again.show();
        QVERIFY2(waitFor([&] { return again.currentRoute() == MarbleweftApp::homeRoute; },
                         screenLimitMs),
                 qPrintable(again.currentRoute()));
        auto *reopened = qobject_cast<ProductPage *>(again.currentScreen());
        QVERIFY(reopened);
        QCOMPARE(reopened->fieldSchema(), page->fieldSchema());
        QVERIFY(!again.findChild<QWidget *>(QStringLiteral("crmLoginForm")));
        QVERIFY(waitFor([&] {
            auto *name = child(&again, QStringLiteral("input_name"));
            return name && name->isVisible();
        }));
    }
};

QTEST_MAIN(ServerNewcomerTest)
#include "tst_servernewcomer.moc"
