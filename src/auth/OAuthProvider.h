#pragma once

#include <QString>

// An identity provider the backend offers for sign-in.
struct OAuthProvider
{
    QString id; // key used in the backend's paths: "google", "microsoft", ...
    QString name; // shown on the button

    QString toString() const { return QStringLiteral("OAuthProvider(%1: %2)").arg(id, name); }

    bool operator==(const OAuthProvider &) const = default;
};
