#pragma once

#include "auth/WebAuthSession.h"
#include "net/HttpClient.h"

#include <QList>
#include <functional>
#include <optional>

// Plays the browser: asks the authorisation address without following its
// redirect and hands back the address it redirects to, as the system does
// when the provider sends the browser to the program's scheme.
class FakeWebAuthSession : public WebAuthSession
{
public:
    QList<QUrl> authUrls;
    bool userCancels = false;
    // Lets a test tamper with the callback address (drop the code, change the state).
    std::function<QUrl(QUrl)> tamper;

    QCoro::Task<QUrl> authenticate(QUrl authUrl, QString callbackScheme) override
    {
        authUrls.append(authUrl);
        if (userCancels)
            throw WebAuthCancelled();
        HttpClient http;
        HttpRequest request;
        request.url = authUrl;
        request.followRedirects = false;
        const HttpResponse response = co_await http.send(request);
        const QUrl location(QString::fromUtf8(response.header("Location")));
        if (location.scheme() != callbackScheme)
            throw std::runtime_error("the authorisation page did not return to the program");
        co_return tamper ? tamper(location) : location;
    }
};
