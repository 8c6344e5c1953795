#pragma once

#include "FakeHttpServer.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <nlohmann/json.hpp>

// An Odoo server as its external JSON-RPC API shows it, on 127.0.0.1:
// POST /web/session/authenticate, POST /jsonrpc with the "common" service's
// authenticate and login (password or API key) and the "object" service's
// execute_kw (password or API key), answered in the JSON-RPC 2.0 envelope with Odoo's
// error objects ({code, message, data: {name, message, debug, arguments}}).
// Models: res.users (check_access_rights), product.template (fields_get,
// create, with Odoo's refusal of unknown fields, of non-integer many2one
// values and of selection keys the version lacks),
// product.attribute, product.attribute.value and
// product.template.attribute.line (search with "=" conditions, create, the
// (6, 0, ids) / (4, id) / (5,) commands; a line makes one
// product.template.attribute.value per value, whose price_extra takes write).
// /web/session/authenticate takes passwords only, as Odoo's web sign-in does. It keeps what was
// created, so tests read the resulting catalogue.
//
//   FakeOdoo odoo;
//   odoo.addUser("admin", "secret");
//   OdooDirectService service(odoo.url().toString(), odoo.dbName());
class FakeOdoo : public QObject
{
    Q_OBJECT

public:
    using Json = nlohmann::ordered_json;

    // How a refused sign-in answers: the AccessDenied error of current
    // versions, or a result whose uid is false (older versions).
    enum class RefusedSignIn { AccessDenied, UidFalse };

    // The product.template fields of a version: 16 and 17 have
    // detailed_type (with "product" when Inventory is installed), 18 has
    // type consu/service/combo and, with Inventory, is_storable.
    enum class Version { V16, V17, V18 };

    explicit FakeOdoo(QString dbName = QStringLiteral("weft"), QObject *parent = nullptr);

    FakeHttpServer &server() { return m_server; }
    QUrl url() const { return m_server.url(); }
    QString dbName() const { return m_dbName; }

    // Gives the user's id.
    qint64 addUser(const QString &login, const QString &password);
    // An API key of an existing user, as Odoo's preferences make one: it
    // stands in for the password in RPC calls, never in the web sign-in.
    QString addApiKey(const QString &login);
    void setRefusedSignIn(RefusedSignIn mode) { m_refusedSignIn = mode; }
    void setVersion(Version version, bool inventoryInstalled = true);
    // A field the product template accepts beyond the standard ones (a
    // module's field such as brand_id).
    void addTemplateField(const QString &name, const QString &type = QStringLiteral("char"));

    // Seeds a record as if it existed before; gives its id.
    qint64 addRecord(const QString &model, Json values);
    // The records of a model, each with its "id", in creation order.
    QList<Json> records(const QString &model) const { return m_records.value(model); }
    Json record(const QString &model, qint64 id) const;
    // execute_kw calls so far for model and method.
    int callCount(const QString &model, const QString &method) const;

private:
    struct Call
    {
        QString model;
        QString method;
    };

    FakeResponse authenticate(const FakeRequest &request);
    FakeResponse jsonRpc(const FakeRequest &request);
    FakeResponse common(const Json &id, const QString &method, const Json &args) const;
    Json executeKw(const QString &model, const QString &method, const Json &args,
                   const Json &kwargs);
    Json create(const QString &model, const Json &values);
    Json search(const QString &model, const Json &domain) const;
    Json resolveCommands(const Json &commands) const;
    bool isUser(qint64 uid, const QString &password) const;
    Json fieldsGet(const QString &model) const;
    Json write(const QString &model, const Json &args);
    void addTemplateValues(const Json &line, qint64 lineId);

    FakeHttpServer m_server;
    QString m_dbName;
    RefusedSignIn m_refusedSignIn = RefusedSignIn::AccessDenied;
    QHash<QString, QPair<qint64, QString>> m_users; // login -> (uid, password)
    QHash<QString, QString> m_apiKeys; // key -> login
    QHash<QString, QString> m_templateFields; // name -> type
    QHash<QString, QStringList> m_selections; // selection field -> keys
    Version m_version = Version::V17;
    QHash<QString, QList<Json>> m_records;
    QHash<QString, qint64> m_nextIds;
    QList<Call> m_calls;
};
