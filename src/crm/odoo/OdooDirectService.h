#pragma once

#include "crm/CrmErrors.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

class HttpClient;
struct HttpResponse;

// A failed sign-in to Odoo, with the message for the user: refused
// credentials, or Unreachable when Odoo could not be asked.
class OdooApiKeyException : public CrmException
{
public:
    explicit OdooApiKeyException(const QString &message,
                                 SaveFailureKind kind = SaveFailureKind::CredentialsRefused);
    QString toString() const override
    {
        return QStringLiteral("OdooApiKeyException: ") + message();
    }
};

// A small Odoo JSON-RPC client: signs in with a user name and password,
// checks stored credentials and calls model methods through execute_kw.
// The credential (the user's password after a sign-in here) is sent only
// in request bodies and never logged or put into a message.
class OdooDirectService
{
public:
    static constexpr std::chrono::milliseconds defaultTimeLimit { 30000 };

    // `url` is the server address (http or https; a trailing "/" is dropped).
    OdooDirectService(QString url, QString dbName,
                      std::chrono::milliseconds timeLimit = defaultTimeLimit);
    ~OdooDirectService();
    OdooDirectService(const OdooDirectService &) = delete;
    OdooDirectService &operator=(const OdooDirectService &) = delete;

    const QString &url() const { return m_url; }
    const QString &dbName() const { return m_dbName; }
    const std::optional<QString> &uid() const { return m_uid; }
    bool hasCredentials() const { return m_apiKey && m_uid; }

    void setCredentials(QString apiKey, QString uid);
    void clearCredentials();

    // Signs in; gives (credential, user id) and keeps both. The credential is
    // the password. Throws OdooApiKeyException with the message for the user.
    QCoro::Task<QPair<QString, QString>> createApiKey(QString username, QString password);

    // Signs in for RPC with a login and an API key (Odoo's common.authenticate,
    // which also takes keys; the web sign-in above does not), keeps the key
    // and the user id and gives the id. Throws OdooApiKeyException.
    QCoro::Task<QString> signInWithApiKey(QString login, QString apiKey);

    // True when the stored credentials work. Never throws.
    QCoro::Task<bool> validateCredentials();

    // The "result" of execute_kw. Throws CrmException: "Not authenticated.
    // Please login first." without credentials, else "Error during JSON-RPC
    // call: " + the failure's text form.
    QCoro::Task<nlohmann::ordered_json>
    execute(QString model, QString method, nlohmann::ordered_json args,
            nlohmann::ordered_json kwargs = nlohmann::ordered_json::object());

    // Ids found; empty when the result is not a list.
    QCoro::Task<QList<qint64>> search(QString model, nlohmann::ordered_json domain);
    // The new record's id.
    QCoro::Task<qint64> create(QString model, nlohmann::ordered_json values);

private:
    QCoro::Task<HttpResponse> post(QString path, nlohmann::ordered_json body);
    QCoro::Task<nlohmann::ordered_json> jsonRpcCall(nlohmann::ordered_json body);
    QString connectionFailure(const QString &reason) const;

    QString m_url;
    QString m_dbName;
    std::chrono::milliseconds m_timeLimit;
    std::optional<QString> m_apiKey;
    std::optional<QString> m_uid;
    std::unique_ptr<HttpClient> m_http;
};
