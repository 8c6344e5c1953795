/*
 * Works out which address a request is counted under. TrustedProxies turns the configured entries
 * into subnets, clientAddress tests the peer and the forwarded hops against them, and
 * limitedAddress widens the result to what limits count. IPv4-mapped addresses are reduced to IPv4
 * throughout, so both spellings compare equal.
 */
#include "ClientAddress.h"

#include <algorithm>
#include <iterator>

namespace {

// An IPv4 peer of a dual-stack socket shows as ::ffff:a.b.c.d; counted and
// compared as the IPv4 address it is.
QHostAddress normalised(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

} // namespace

std::optional<TrustedProxies> TrustedProxies::parse(const QStringList &entries, QString *bad)
{
    TrustedProxies proxies;
    for (const QString &entry : entries) {
        const QString trimmed = entry.trimmed();
        if (trimmed.isEmpty())
            continue;
        QPair<QHostAddress, int> subnet;
        if (trimmed.contains(QLatin1Char('/'))) {
            subnet = QHostAddress::parseSubnet(trimmed);
        } else {
            const QHostAddress address(trimmed);
            // A single address becomes a subnet of full length, so contains() needs one test for
            // both kinds. Text that is no address gives a null address, which the next check
            // refuses.
            subnet = { address, address.protocol() == QAbstractSocket::IPv4Protocol ? 32 : 128 };
        }
        if (subnet.first.isNull() || subnet.second < 0) {
            if (bad)
                *bad = trimmed;
            return std::nullopt;
        }
        proxies.m_subnets.append({ normalised(subnet.first), subnet.second });
    }
    return proxies;
}

bool TrustedProxies::contains(const QHostAddress &address) const
{
    const QHostAddress plain = normalised(address);
    for (const auto &[network, length] : m_subnets) {
        if (plain.isInSubnet(network, length))
            return true;
    }
    return false;
}

QHostAddress clientAddress(const QHostAddress &peer, const QByteArray &forwardedFor,
                           const TrustedProxies &proxies)
{
    QHostAddress client = normalised(peer);
    if (!proxies.contains(client))
        return client;
    // Each proxy appends the address it was reached from: walk back from the
    // right through the trusted ones.
    const QList<QByteArray> hops = forwardedFor.split(',');
    // With hops "A, B, C" and only the peer and C trusted, the walk stops at B. If all are
    // trusted, A remains; an empty header leaves the peer.
    for (qsizetype hop = hops.size() - 1; hop >= 0; --hop) {
        const QHostAddress address(QString::fromLatin1(hops[hop].trimmed()));
        if (address.isNull())
            break; // a malformed entry: trust nothing before it
        client = normalised(address);
        if (!proxies.contains(client))
            break;
    }
    return client;
}

QHostAddress limitedAddress(const QHostAddress &address)
{
    const QHostAddress plain = normalised(address);
    if (plain.protocol() != QAbstractSocket::IPv6Protocol)
        return plain;
    Q_IPV6ADDR bytes = plain.toIPv6Address();
    // Bytes 8 to 15 are the lower 64 bits; clearing them leaves the /64 network.
    std::fill(std::begin(bytes.c) + 8, std::end(bytes.c), quint8(0));
    return QHostAddress(bytes);
}
