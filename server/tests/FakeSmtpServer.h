/*
 * Plays the receiving side of SMTP for tests. Each connection has a Session that buffers bytes
 * until a line is complete; answer then treats the line as message text, a login step or a
 * command, depending on the session's state. Finished mails and credentials from all connections
 * gather in two shared lists. The work happens in signal handlers, so a test must let the event
 * loop run before it looks at the lists.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

// A mail relay on 127.0.0.1 that takes every mail (AUTH PLAIN or LOGIN
// accepted) and keeps what it was sent, for the server's mailed codes.
class FakeSmtpServer
{
public:
    struct Mail
    {
        // Holds what follows "MAIL FROM:" as it was sent, with angle brackets and parameters;
        // recipients are kept likewise after "RCPT TO:".
        QByteArray from;
        QList<QByteArray> recipients;
        QByteArray data;
    };

    FakeSmtpServer()
    {
        // Without a port argument the system picks a free one, which port() then reports.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal can stand for several waiting connections, hence the loop.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    const QList<Mail> &mails() const { return m_mails; }
    // What AUTH carried (decoded): user and password.
    const QList<QByteArray> &credentials() const { return m_credentials; }

private:
    struct Session
    {
        QByteArray buffer;
        Mail mail;
        bool inData = false;
        // 0 is no login under way, 1 waits for the user name, 2 for the password, 3 for the
        // credentials after a bare AUTH PLAIN.
        int loginStep = 0;
    };

    void serve(QTcpSocket *socket)
    {
        // Owned by the readyRead handler, so it lives as long as the socket's connection to it.
        auto session = std::make_shared<Session>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, session] {
            session->buffer += socket->readAll();
            qsizetype end;
            // One read may bring several lines or half of one; an unfinished line stays in the
            // buffer for the next read.
            while ((end = session->buffer.indexOf("\r\n")) >= 0) {
                const QByteArray line = session->buffer.left(end);
                session->buffer.remove(0, end + 2);
                answer(socket, *session, line);
            }
        });
        socket->write("220 fake.smtp ESMTP\r\n");
    }

    void answer(QTcpSocket *socket, Session &session, const QByteArray &line)
    {
        // Comes before the command checks because a text line such as QUIT belongs to the mail.
        if (session.inData) {
            if (line == ".") {
                session.inData = false;
                m_mails.append(session.mail);
                // A second mail on the same connection must not inherit these recipients.
                session.mail = Mail {};
                socket->write("250 queued\r\n");
            } else {
                // Senders double a leading dot so that a text line is not taken for the end: "..x"
                // is kept as ".x". Lines are stored with LF instead of CR LF.
                session.mail.data += (line.startsWith("..") ? line.mid(1) : line) + "\n";
            }
            return;
        }
        if (session.loginStep == 3) {
            plainCredentials(line);
            session.loginStep = 0;
            socket->write("235 ok\r\n");
            return;
        }
        if (session.loginStep == 1) {
            m_credentials.append(QByteArray::fromBase64(line));
            session.loginStep = 2;
            socket->write("334 UGFzc3dvcmQ6\r\n");
            return;
        }
        if (session.loginStep == 2) {
            m_credentials.append(QByteArray::fromBase64(line));
            session.loginStep = 0;
            socket->write("235 ok\r\n");
            return;
        }
        const QByteArray verb = line.left(4).toUpper();
        // The hyphen after 250 announces a further line; the space marks the last one.
        if (verb == "EHLO")
            socket->write("250-fake.smtp\r\n250 AUTH PLAIN LOGIN\r\n");
        else if (verb == "HELO")
            socket->write("250 fake.smtp\r\n");
        else if (line.toUpper().startsWith("AUTH PLAIN ")) {
            plainCredentials(line.mid(11));
            socket->write("235 ok\r\n");
        } else if (line.toUpper() == "AUTH PLAIN") {
            session.loginStep = 3;
            socket->write("334 \r\n");
        } else if (line.toUpper().startsWith("AUTH LOGIN")) {
            session.loginStep = 1;
            socket->write("334 VXNlcm5hbWU6\r\n");
        } else if (verb == "MAIL") {
            session.mail.from = line.mid(10);
            socket->write("250 ok\r\n");
        } else if (verb == "RCPT") {
            session.mail.recipients.append(line.mid(8));
            socket->write("250 ok\r\n");
        } else if (verb == "DATA") {
            session.inData = true;
            socket->write("354 go on\r\n");
        } else if (verb == "QUIT") {
            socket->write("221 bye\r\n");
            socket->disconnectFromHost();
        } else {
            socket->write("250 ok\r\n");
        }
    }

    void plainCredentials(const QByteArray &encoded)
    {
        // PLAIN carries an authorisation identity, user and password separated by NUL bytes. The
        // first is usually empty and is dropped, leaving user and password in that order.
        for (const QByteArray &part : QByteArray::fromBase64(encoded).split('\0'))
            if (!part.isEmpty())
                m_credentials.append(part);
    }

    QTcpServer m_server;
    QList<Mail> m_mails;
    QList<QByteArray> m_credentials;
};
