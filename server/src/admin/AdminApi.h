#pragma once

#include "HttpServer.h"
#include "admin/AdminSessions.h"

#include <QCoroTask>
#include <nlohmann/json.hpp>

class Api;
class Database;

// The back office's JSON endpoints under /api/admin/. Signed in with a
// session cookie; every change carries the session's CSRF token in the
// X-CSRF-Token header. Administrators use them all, support staff only the
// tickets. The changes go through AdminRules, as the command line's do.
class AdminApi
{
public:
    using Json = nlohmann::ordered_json;

    AdminApi(Api &api, Database &db);

    static bool handles(const QString &path);
    // The request and body must outlive the task (they live in Api::handle()).
    QCoro::Task<ServerResponse> handle(const ServerRequest &request, Json &body);
    void removeExpired() { m_sessions.removeExpired(); }

private:
    QCoro::Task<ServerResponse> route(const ServerRequest &request, Json &body);
    QCoro::Task<ServerResponse> signIn(const ServerRequest &request, const Json &body);
    ServerResponse verifySecondFactor(const ServerRequest &request, const Json &body);
    ServerResponse sessionStarted(const ServerRequest &request, const User &user);
    ServerResponse routeSignedIn(const ServerRequest &request, const Json &body,
                                 const AdminSessions::Session &session);
    ServerResponse routeAdministrator(const ServerRequest &request, const Json &body,
                                      const AdminSessions::Session &session);
    ServerResponse routeSupport(const ServerRequest &request, const Json &body,
                                const AdminSessions::Session &session);
    QCoro::Task<ServerResponse> testCrmConnection();
    QCoro::Task<ServerResponse> pushAgain(QString productId);
    ServerResponse exportCatalogue(const ServerRequest &request);

    ServerResponse overview();
    ServerResponse users();
    ServerResponse changeUser(const QString &userId, const QString &action, const Json &body,
                              const AdminSessions::Session &session);
    ServerResponse invite(const Json &body);
    ServerResponse registration();
    ServerResponse setRegistration(const Json &body);
    ServerResponse aiProviders();
    ServerResponse moveAiProvider(const QString &id, const Json &body);
    ServerResponse pricing(const QByteArray &method, const Json &body);
    ServerResponse learned(const ServerRequest &request);
    ServerResponse products(const ServerRequest &request);
    ServerResponse tickets(const ServerRequest &request);
    ServerResponse versions();
    ServerResponse resetPassword(const Json &body);

    QString cookieSessionId(const ServerRequest &request) const;
    QByteArray cookie(const QString &value, bool ending) const;

    Api &m_api;
    Database &m_db;
    AdminSessions m_sessions;
};
