#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The reverse proxies whose X-Forwarded-For header is believed
// (`serve --trusted-proxy`): single addresses or subnets.
class TrustedProxies
{
public:
    // Nothing when an entry is neither an address nor a subnet; `bad` names it.
    static std::optional<TrustedProxies> parse(const QStringList &entries, QString *bad = nullptr);

    bool contains(const QHostAddress &address) const;
    bool isEmpty() const { return m_subnets.isEmpty(); }

private:
    QList<QPair<QHostAddress, int>> m_subnets;
};

// The address a request comes from, as limits per client count it: the
// connection's peer, or, when the peer is a trusted proxy, the nearest
// address of its X-Forwarded-For list that is not a trusted proxy itself
// (addresses further left were written by the client and prove nothing).
// A peer that is not trusted is the client, whatever its headers say.
QHostAddress clientAddress(const QHostAddress &peer, const QByteArray &forwardedFor,
                           const TrustedProxies &proxies);

// What limits per client address count together: an IPv4 address as it is,
// an IPv6 address by its /64 network. A site gets a /64 at least, so
// counted address by address one client would have more addresses to
// spread over than any limit could catch.
QHostAddress limitedAddress(const QHostAddress &address);
