#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// An invitation as the service's administrator sends it:
// marbleweft://invite?email=ADDRESS&code=CODE opens the program's
// registration with both filled in.
struct InvitationLink
{
    QString email;
    QString code;

    // Nothing when `url` is no invitation link or its values are not usable
    // (the link comes from outside: a mail, a chat, a web page).
    static std::optional<InvitationLink> fromUrl(const QUrl &url);
};
