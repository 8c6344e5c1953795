#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <stdexcept>

// Lets the user authorise in the browser and hands back the address the
// provider finally sent the browser to (the one with `callbackScheme`).
// Throws WebAuthCancelled when the user gives up.
class WebAuthSession
{
public:
    virtual ~WebAuthSession() = default;
    virtual QCoro::Task<QUrl> authenticate(QUrl authUrl, QString callbackScheme) = 0;
};

class WebAuthCancelled : public std::runtime_error
{
public:
    WebAuthCancelled()
        : std::runtime_error("Authentication cancelled")
    { }
};
