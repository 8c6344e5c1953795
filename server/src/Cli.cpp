/*
 * Turns the arguments of the server program into one command run and an exit status.
 * runCommandLine picks a command function by the first argument; the function declares its own
 * options, hands them to parse, which adds the shared ones and merges a configuration file, and
 * then calls openStorage for a migrated database and the key that opens its secrets. The
 * administration commands work on that database directly through the stores and the AdminRules
 * checks, print a result and end, while serve keeps the storage open under a thread pool and an
 * HTTP server until a signal arrives. Failures travel as exceptions: Usage becomes status 2, other
 * standard exceptions status 1. Results go to standard output, prompts and warnings to standard
 * error, so that output can be piped.
 */
#include "Cli.h"

#include "Accounts.h"
#include "Api.h"
#include "ApiPool.h"
#include "Company.h"
#include "Crypto.h"
#include "Database.h"
#include "HttpServer.h"
#include "LearnedSources.h"
#include "Metrics.h"
#include "Migrations.h"
#include "ServerLog.h"
#include "Tickets.h"
#include "admin/AdminRules.h"
#include "admin/CatalogueExport.h"
#include "crm/shopify/ShopifyDirectService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QUrlQuery>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Json = nlohmann::ordered_json;

namespace {

// Set while a server with a mail relay runs on the database, so the
// administration commands know confirmation codes can be mailed.
const QString mailRelaySetting = QStringLiteral("mail.relay");

// Expired tokens and abandoned sign-ins are swept this often.
constexpr std::chrono::minutes sweepInterval { 10 };

QTextStream &out()
{
    // One stream for the whole run, made on first use. It buffers, so text shows up once something
    // flushes it; the writers here end with Qt::endl or Qt::flush for that reason. A second
    // QTextStream on stdout would have its own buffer and could put lines out of order.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    // Separate from out() so that warnings and prompts do not end up inside JSON or an export that
    // is being piped to another program.
    static QTextStream stream(stderr);
    return stream;
}

// Thrown for what the operator can put right: a bad option, an unreadable file, a refused rule, a
// port that cannot be listened on. runCommandLine turns it into exit status 2. It is also a
// std::exception, so its handler has to stand before the general one, which returns 1.
struct Usage : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Called from parse for every command, so these four options mean the same everywhere. That is
// also why a configuration file written for serve works with the other commands: these names are
// known to each parser, and the rest of the file is skipped there.
void addStorageOptions(QCommandLineParser &parser)
{
    parser.addOption(
        { QStringLiteral("data-dir"),
          QStringLiteral(
              "Folder of the SQLite database and the key file (default: the user's data folder)."),
          QStringLiteral("DIR") });
    parser.addOption(
        { QStringLiteral("database"),
          QStringLiteral("Use PostgreSQL instead: postgresql://USER@HOST:PORT/DB (the password "
                         "from --database-password-file or PGPASSFILE)."),
          QStringLiteral("URL") });
    parser.addOption(
        { QStringLiteral("database-password-file"),
          QStringLiteral("Read the PostgreSQL password from the first line of this file."),
          QStringLiteral("FILE") });
    parser.addOption(
        { QStringLiteral("key-file"),
          QStringLiteral("The server key that seals stored secrets (default: DIR/server.key)."),
          QStringLiteral("FILE") });
}

QString defaultDataDir()
{
    // GenericDataLocation is the user's data folder without an application name in it, so the
    // server's own folder name is added here. On Linux this usually gives
    // ~/.local/share/marbleweft-server. The folder may not exist yet; prepareDataDir makes it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/marbleweft-server");
}

// What a command needs to work on stored data. The command functions declare it before the stores
// built from *db and *box, so that it is destroyed after them; keep that order, as the stores are
// handed references into it.
struct Storage
{
    // Declared before box, so members go in the reverse order at the end: first the key, then the
    // database connection. Both pointers are filled by openStorage, and a Storage that it returns
    // has neither of them empty.
    std::unique_ptr<Database> db;
    std::unique_ptr<SecretBox> box;
};

// The folder is the server's when it creates it: then only its owner may
// enter it. A folder that exists is the operator's (it may be shared, hold
// other files) and keeps its permissions; a warning says when others can
// read what the server keeps there.
void prepareDataDir(const QString &dir)
{
    // stat follows symbolic links, so a link to a folder is accepted like the folder itself. Any
    // failure of stat leads on to the creation below, which then reports what cannot be made.
    struct stat info;
    const QByteArray path = QFile::encodeName(dir);
    if (::stat(path.constData(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            throw DatabaseError("the data folder " + dir.toStdString() + " is not a folder");
        // The test covers the read and enter bits of the group and of others. A folder with mode
        // 0755 has them and is warned about as "mode 755"; one with 0700 or 0600 is not. The mask
        // 07777 removes the file type bits that st_mode also carries, which would otherwise be
        // printed as part of the mode. It is a warning and no error, so the command goes on.
        if (info.st_mode & (S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH))
            err() << "marbleweft-server: warning: other users can read the data folder " << dir
                  << " (mode " << QString::number(info.st_mode & 07777, 8)
                  << "); the database in it may be readable by them. Keep it in a folder of its "
                     "own with owner-only access (chmod 700)."
                  << Qt::endl;
        return;
    }
    // Missing parent folders are made with the usual permissions, and only the last folder gets
    // 0700. The mode is given to mkdir itself instead of being set afterwards, so there is no
    // moment in which others could enter. EEXIST counts as success because another process may
    // have made the folder since the stat above.
    const QString parent = QFileInfo(dir).absolutePath();
    if (!QDir().mkpath(parent) || (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST))
        throw DatabaseError("cannot create the data folder " + dir.toStdString());
}

// A new database file is made readable by its owner only (SQLite gives its
// -wal and -shm files the same permissions), whatever the folder allows.
void createPrivately(const QString &file)
{
    // O_EXCL makes this do nothing to a file that exists: open fails, the content and the
    // permissions stay, and the failure is ignored on purpose. A new file stays empty, which
    // SQLite takes as a new database. It has to happen before Database::open, since SQLite would
    // otherwise create the file itself with permissions that follow the umask.
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0)
        ::close(fd);
}

// The PostgreSQL password: from a file, else from the address (visible to
// every user of the machine in the process list, hence the warning), else
// none here, and libpq looks in PGPASSFILE or ~/.pgpass.
void setDatabasePassword(const QCommandLineParser &parser, DatabaseAddress &address)
{
    // Looked at before the file option so that the warning at the end is given in both cases: a
    // password in the address stands in the process list even when the one from the file is used.
    const bool inUrl = !QUrl(address.postgresUrl).password().isEmpty();
    if (parser.isSet(QStringLiteral("database-password-file"))) {
        QFile file(parser.value(QStringLiteral("database-password-file")));
        if (!file.open(QIODevice::ReadOnly))
            throw Usage("cannot read the database password file " + file.fileName().toStdString());
        // Only the first line counts, and white space at both ends is cut off with the line break.
        // A password that begins or ends with a space can therefore not be given this way. An
        // empty result is refused below, so that a blank file is noticed here and not as a failed
        // sign-in at the database.
        address.postgresPassword = QString::fromUtf8(file.readLine()).trimmed();
        if (address.postgresPassword.isEmpty())
            throw Usage("the database password file " + file.fileName().toStdString()
                        + " is empty");
    }
    if (inUrl)
        err() << "marbleweft-server: warning: the password in --database can be read by every "
                 "user of this machine in the process list; give it with "
                 "--database-password-file FILE or in a PGPASSFILE instead."
              << Qt::endl;
}

// The key that seals the stored secrets. A new key is made only for a
// database that holds no sealed secret: for any other, a missing or wrong
// key file is an operator's mistake (a lost backup, another server's file),
// and serving on with a new key would fail on every secret while sealing new
// ones with a key the other processes do not have.
std::unique_ptr<SecretBox> openServerKey(const QString &keyFile, Database &db)
{
    // One sealed value is enough to test the key, as they were all sealed with the same one. No
    // value means that nothing stored depends on a key yet, which is the one case where a new key
    // may be made.
    const std::optional<QString> sealed = CompanyStore::oneSealedSecret(db);
    if (!QFileInfo::exists(keyFile)) {
        if (sealed)
            throw Usage("the database holds secrets sealed with a server key, but the key file "
                        + keyFile.toStdString()
                        + " does not exist. Restore it from your backup (or give its place with "
                          "--key-file); a new key would not open those secrets.");
        // Reached only when there is neither a key file nor a sealed secret. Later runs find this
        // file and take the branch below.
        return std::make_unique<SecretBox>(SecretBox::createKeyFile(keyFile));
    }
    // When the database holds no sealed secret, an existing key file is taken without this test,
    // as there is nothing to try it on. Otherwise the trial opening catches a readable key file
    // that belongs to another server before anything new is sealed with it.
    auto box = std::make_unique<SecretBox>(SecretBox::fromKeyFile(keyFile));
    if (sealed && !box->opens(*sealed))
        throw Usage("the secrets stored in the database do not open with the key file "
                    + keyFile.toStdString()
                    + ": it is not the key they were sealed with. Give the right one with "
                      "--key-file.");
    return box;
}

// Opens the database, brings its schema up to date and loads the key, for serve and the
// administration commands alike. The order is fixed: the folder and the private file come before
// open, and the key comes last because openServerKey reads the database to decide whether a new
// key is allowed. An administration command run before the first serve therefore sets up the
// database too.
Storage openStorage(const QCommandLineParser &parser, int sqliteBusyTimeoutMs = 5000)
{
    const QString dataDir = parser.isSet(QStringLiteral("data-dir"))
        ? parser.value(QStringLiteral("data-dir"))
        : defaultDataDir();
    DatabaseAddress address;
    if (parser.isSet(QStringLiteral("database"))) {
        address.postgresUrl = parser.value(QStringLiteral("database"));
        // The password from the file goes into its own field of the address, and the URL is left
        // as the operator wrote it.
        setDatabasePassword(parser, address);
    } else {
        // Only SQLite needs the folder, so it is not checked or made when --database is given. The
        // default key file below still takes its place from the data folder in both cases.
        prepareDataDir(dataDir);
        address.sqliteFile = dataDir + QStringLiteral("/marbleweft.sqlite");
        createPrivately(address.sqliteFile);
        // How long a write waits for another process's lock. The administration commands use the
        // default of 5000 ms, so they can run beside a serving process on the same file; serve
        // passes its --database-wait-ms.
        address.sqliteBusyTimeoutMs = sqliteBusyTimeoutMs;
    }
    const QString keyFile = parser.isSet(QStringLiteral("key-file"))
        ? parser.value(QStringLiteral("key-file"))
        : dataDir + QStringLiteral("/server.key");
    Storage storage;
    storage.db = std::make_unique<Database>(address);
    storage.db->open();
    // Runs on each start of a command that opens storage, before any store touches a table.
    migrate(*storage.db);
    storage.box = openServerKey(keyFile, *storage.db);
    return storage;
}

// Secrets never come from the command line, where other users can read
// them: they are read from standard input (one line) or a file.
QString readSecret(const QCommandLineParser &parser, const QString &fileOption, const QString &what)
{
    // With the file option nothing is read from standard input, so in a command that takes two
    // secrets one can come from a file and the other from the first line of the input. Only the
    // file's first line is used.
    if (parser.isSet(fileOption)) {
        QFile file(parser.value(fileOption));
        if (!file.open(QIODevice::ReadOnly))
            throw Usage("cannot read " + file.fileName().toStdString());
        return QString::fromUtf8(file.readLine()).trimmed();
    }
    // The prompt is written only when a person sits at a terminal; with a pipe it would be noise.
    // It goes to standard error, so the command's output stays clean for another program.
    if (isatty(STDIN_FILENO))
        err() << what << ": " << Qt::flush;
    // One stream for the whole run: a second secret on the next line must
    // not be lost in the first read's buffer.
    static QTextStream in(stdin);
    // Each call takes the next line. For "crm woocommerce" with an application password, the first
    // line is the consumer secret and the second the password. A blank line or the end of the
    // input gives an empty text and is refused below.
    const QString secret = in.readLine().trimmed();
    if (secret.isEmpty())
        throw Usage(what.toStdString() + " is empty");
    return secret;
}

// The options a configuration file gives, as command-line arguments placed
// before the real ones (QCommandLineParser keeps the last value, so the
// command line wins). Lines are "name = value", "name" for a switch, or
// comments starting with #. An option the command does not have is an error
// for serve, which the file is written for, and skipped by the other
// commands, which take only the storage options from it.
QStringList argumentsFromConfigFile(QCommandLineParser &parser, const QString &program,
                                    const QString &path, bool strict)
{
    // Works through the file line by line and asks the parser itself which options exist and which
    // take a value, so there is no second list of options to keep in step. It overwrites the
    // parser's results on the way; parse reads what it needs before and parses again afterwards.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Usage("cannot read the configuration file " + path.toStdString());
    static const QRegularExpression line(
        QStringLiteral("^\\s*([a-z][a-z0-9-]*)\\s*(?:=\\s*(.*?))?\\s*$"));
    // Parses a made-up command line with this one argument and looks at the names left unknown. An
    // option that lacks its value makes parse fail but is not listed as unknown, so options with
    // and without values are both recognised. The first element is the program name, which the
    // parser skips.
    const auto knows = [&](const QString &argument) {
        parser.parse({ program, argument });
        return parser.unknownOptionNames().isEmpty();
    };
    QStringList arguments;
    int number = 0;
    while (!file.atEnd()) {
        const QString text = QString::fromUtf8(file.readLine());
        // Counted before blank lines and comments are skipped, so the number in an error message
        // is the one an editor shows.
        ++number;
        if (text.trimmed().isEmpty() || text.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const auto match = line.match(text);
        const auto where = path.toStdString() + " line " + std::to_string(number);
        if (!match.hasMatch())
            throw Usage(where + ": expected name = value");
        const QString name = match.captured(1);
        // Options of the file are read after the file was chosen, so config would come too late
        // here, and help would end every command that uses the file.
        if (name == QLatin1String("config") || name == QLatin1String("help"))
            throw Usage(where + ": " + name.toStdString() + " cannot be set in the file");
        if (!knows(QStringLiteral("--") + name)) {
            // Strict for serve, where a misspelt name would otherwise silently leave a default in
            // force. The other commands meet serve's options, such as listen, in the same file and
            // pass over them.
            if (strict)
                throw Usage(where + ": unknown option " + name.toStdString());
            continue;
        }
        const QString value = match.captured(2);
        // Used for switches only. No value counts as on, so "disabled" and "disabled = yes" mean
        // the same.
        const bool on = value.isEmpty() || value == QLatin1String("true")
            || value == QLatin1String("yes") || value == QLatin1String("on");
        const bool off = value == QLatin1String("false") || value == QLatin1String("no")
            || value == QLatin1String("off");
        const QString asSwitch = QStringLiteral("--") + name;
        // Tries the option without a value. For a switch such as --disabled the parse succeeds and
        // the option is set, so takesValue is false. For --listen the parse fails because its
        // value is missing, so takesValue is true.
        const bool takesValue = !(parser.parse({ program, asSwitch }) && parser.isSet(name));
        if (!takesValue) {
            if (!on && !off)
                throw Usage(where + ": " + name.toStdString() + " is a switch (true or false)");
            // A switch that is off adds nothing, because the parser has no argument for "not set".
            // For the same reason, the command line can turn on a switch the file leaves off, but
            // cannot turn off one that the file sets.
            if (on)
                arguments << asSwitch;
            continue;
        }
        if (value.isEmpty())
            throw Usage(where + ": " + name.toStdString() + " needs a value");
        // Name and value go into one argument joined by =, so a value that begins with a hyphen is
        // not mistaken for another option. Repeated lines are all kept in their order, which is
        // how trusted-proxy can be given several times.
        arguments << asSwitch + QLatin1Char('=') + value;
    }
    return arguments;
}

// Each command adds its own options first and then calls this, which adds the shared ones and
// parses. Options added later would be unknown here. On return the parser holds the merged values,
// and the positional arguments come back with the subcommand at index 0. It does not return for
// --help or for a wrong option: QCommandLineParser::process then prints and ends the program
// itself.
QStringList parse(QCommandLineParser &parser, const QStringList &arguments,
                  const QString &description, const QString &positional)
{
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    addStorageOptions(parser);
    parser.addOption({ QStringLiteral("config"),
                       QStringLiteral("Read options from FILE (name = value lines); the command "
                                      "line wins over the file."),
                       QStringLiteral("FILE") });
    parser.addPositionalArgument(QStringLiteral("arguments"), positional);
    QStringList effective = arguments;
    // A first parse that neither prints nor exits, just to find --config. When it fails, the file
    // is left alone and process below reports the same mistake to the user.
    if (parser.parse(arguments) && parser.isSet(QStringLiteral("config"))) {
        // runCommandLine puts "PROGRAM COMMAND" in element 0, so the end of that text tells which
        // command is running.
        const bool strict = arguments.value(0).endsWith(QLatin1String(" serve"));
        const QStringList fromFile = argumentsFromConfigFile(
            parser, arguments.value(0), parser.value(QStringLiteral("config")), strict);
        // Example: "PROGRAM serve", "--config", "F", "--listen", "A" with the line "listen = B"
        // becomes "PROGRAM serve", "--listen=B", "--config", "F", "--listen", "A", and
        // value("listen") gives A. Options read with values(), such as trusted-proxy, keep the
        // entries of both the file and the command line.
        effective = arguments.mid(0, 1) + fromFile + arguments.mid(1);
    }
    parser.process(effective);
    return parser.positionalArguments();
}

void printJson(const Json &value)
{
    // Indented by two spaces, with the keys in the order they were added, as Json is the ordered
    // kind.
    out() << QString::fromStdString(value.dump(2)) << Qt::endl;
}

// --- serve ----------------------------------------------------------------------

int signalPipe[2] = { -1, -1 };

// Splits at the last colon because an IPv6 address has colons of its own: "[::1]:8080" gives the
// host "[::1]", whose brackets are removed, and port 8080. The host has to be a numeric address,
// since QHostAddress does not look up names, so "localhost:8080" is refused. A bare "8080" has no
// colon and is refused as well, as is port 70000. Port 0 passes and lets the system choose.
std::pair<QHostAddress, uint> listenAddress(const QString &listen, const char *option)
{
    const qsizetype colon = listen.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const uint port = listen.mid(colon + 1).toUInt(&portOk);
    const QHostAddress host(listen.left(colon).remove(QLatin1Char('[')).remove(QLatin1Char(']')));
    if (colon <= 0 || !portOk || port > 65535 || host.isNull())
        throw Usage(std::string(option) + " takes HOST:PORT, for example 127.0.0.1:8080");
    return { host, port };
}

QString originOf(const QHostAddress &host, quint16 port)
{
    // The port is the one the server really got, so the result is usable even when port 0 was
    // asked for. IPv6 addresses need the brackets in a URL, or their colons would run into the
    // port.
    return QStringLiteral("http://%1:%2")
        .arg(host.protocol() == QAbstractSocket::IPv6Protocol
                 ? QLatin1Char('[') + host.toString() + QLatin1Char(']')
                 : host.toString())
        .arg(port);
}

// Wraps a finished response in a task, so that a handler can return it where the other branch
// returns the API's coroutine. The response is taken by value: it then lives in the coroutine's
// own frame and not in the caller, which may be gone when the task is awaited.
QCoro::Task<ServerResponse> answered(ServerResponse response)
{
    co_return response;
}

// The body check of the metrics listener. An empty optional lets the request go on, and a response
// ends it; here any body at all is answered 413.
QCoro::Task<std::optional<ServerResponse>> takeNoBody(ServerRequest, qsizetype bodySize)
{
    if (bodySize > 0)
        co_return ServerResponse::error(413, QStringLiteral("No body is taken here"));
    co_return std::nullopt;
}

ServerResponse notFound()
{
    return ServerResponse::error(404, QStringLiteral("Not found"));
}

// Makes the answer without asking who wants it. The main listener guards it with
// metricsForLoopback; the separate listener serves whoever can reach its address, so there the
// operator's choice of address is the limit.
ServerResponse metricsAnswer()
{
    ServerResponse response;
    response.contentType = "text/plain; version=0.0.4; charset=utf-8";
    response.body = Metrics::instance().exposition();
    return response;
}

// Without --metrics-listen the figures go to this machine's own clients
// only; a request a proxy forwarded comes from elsewhere, whatever its peer.
ServerResponse metricsForLoopback(const ServerRequest &request)
{
    const bool local = request.peer.isLoopback() && request.header("x-forwarded-for").isEmpty()
        && request.header("forwarded").isEmpty();
    if (!local || (request.method != "GET" && request.method != "HEAD"))
        return notFound();
    return metricsAnswer();
}

void onSignal(int)
{
    // A signal handler may call only async-signal-safe functions; write is one, while Qt's
    // functions and the output streams are not. So it just puts a byte in the pipe, and the
    // notifier in serve does the real work from the event loop.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

MailRelayConfig mailRelayFrom(const QCommandLineParser &parser)
{
    // Without --smtp-url the relay is returned unset, and the other two mail options have no
    // effect. serve tests isSet() on the result to decide whether mail is available.
    MailRelayConfig relay;
    if (!parser.isSet(QStringLiteral("smtp-url")))
        return relay;
    relay.url = QUrl(parser.value(QStringLiteral("smtp-url")), QUrl::StrictMode);
    relay.from = parser.isSet(QStringLiteral("smtp-from"))
        ? parser.value(QStringLiteral("smtp-from"))
        : relay.url.userName(QUrl::FullyDecoded);
    // The address and the sender are checked at the start, so a mistake stops the server here and
    // not at the first mail.
    if (const auto problem = relay.problem())
        throw Usage(problem->toStdString());
    if (parser.isSet(QStringLiteral("smtp-password-file"))) {
        QFile file(parser.value(QStringLiteral("smtp-password-file")));
        if (!file.open(QIODevice::ReadOnly))
            throw Usage("cannot read the mail relay's password file "
                        + file.fileName().toStdString());
        relay.password = QString::fromUtf8(file.readLine()).trimmed();
    }
    return relay;
}

AiRelayLimits aiRelayLimitsFrom(const QCommandLineParser &parser)
{
    // The time limit has no default in the option, so that the differing limits for hosted and
    // local services stay when it is left out. When given, one number replaces both: 45000 sets
    // hosted and local calls to 45 seconds.
    AiRelayLimits relay;
    if (parser.isSet(QStringLiteral("ai-relay-time-limit-ms"))) {
        bool ok = false;
        const int ms = parser.value(QStringLiteral("ai-relay-time-limit-ms")).toInt(&ok);
        if (!ok || ms <= 0)
            throw Usage("--ai-relay-time-limit-ms is a positive number");
        relay.hostedTimeout = relay.localTimeout = std::chrono::milliseconds(ms);
    }
    bool ok = false;
    // This option has a default of 30, so there is a text to parse even when the user gave none.
    // The number counts calls per window, and the window is fixed to one minute below to match the
    // option's name.
    relay.callsPerWindow = parser.value(QStringLiteral("ai-relay-calls-per-minute")).toInt(&ok);
    if (!ok || relay.callsPerWindow <= 0)
        throw Usage("--ai-relay-calls-per-minute is a positive number");
    relay.window = std::chrono::minutes(1);
    return relay;
}

// Checks options, opens the storage, starts the pool and the HTTP server, and then runs the event
// loop until a signal. The order of the local objects matters: the storage and the hasher come
// before the pool that is given references to them, and the pool before the server whose handlers
// capture it, so that destruction at the end goes the other way round.
int serve(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption(
        { QStringLiteral("listen"),
          QStringLiteral(
              "Address and port to listen on (default 127.0.0.1:8080; port 0 picks a free one)."),
          QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:8080") });
    parser.addOption({ QStringLiteral("public-url"),
                       QStringLiteral("The address browsers reach this server at, for sign-in "
                                      "providers (default: http://LISTEN)."),
                       QStringLiteral("URL") });
    parser.addOption({ QStringLiteral("request-timeout-ms"),
                       QStringLiteral("Time a client has to send a whole request (default 30000)."),
                       QStringLiteral("MS"), QStringLiteral("30000") });
    parser.addOption({ QStringLiteral("crm-time-limit-ms"),
                       QStringLiteral("Time the outside CRM has to take a product (default 20000; "
                                      "each call at most 10000)."),
                       QStringLiteral("MS"), QStringLiteral("20000") });
    parser.addOption(
        { QStringLiteral("database-wait-ms"),
          QStringLiteral("Time a statement may take, a write may wait for a SQLite lock held by "
                         "another process, and a request for a free database thread; then the "
                         "answer is 503 (default 5000)."),
          QStringLiteral("MS"), QStringLiteral("5000") });
    parser.addOption({ QStringLiteral("database-threads"),
                       QStringLiteral("Threads that run database work, each with its own "
                                      "connection (default 4)."),
                       QStringLiteral("N"), QStringLiteral("4") });
    parser.addOption(
        { QStringLiteral("max-connections"),
          QStringLiteral(
              "Connections served at once; more wait until one closes (default 1000, less when "
              "the open-file limit is lower)."),
          QStringLiteral("N"), QStringLiteral("1000") });
    parser.addOption({ QStringLiteral("metrics-listen"),
                       QStringLiteral("Serve /metrics (Prometheus) on this address and port "
                                      "instead of to loopback clients of --listen."),
                       QStringLiteral("HOST:PORT") });
    parser.addOption({ QStringLiteral("log-format"),
                       QStringLiteral("text (default) or json: one JSON object a line with time, "
                                      "level, component and request id."),
                       QStringLiteral("FORMAT"), QStringLiteral("text") });
    parser.addOption(
        { QStringLiteral("trusted-proxy"),
          QStringLiteral("A reverse proxy (address or subnet, e.g. 10.0.0.0/8; repeatable) whose "
                         "X-Forwarded-For header names the client. Without it, the header is "
                         "ignored."),
          QStringLiteral("ADDRESS") });
    parser.addOption(
        { QStringLiteral("smtp-url"),
          QStringLiteral("Mail relay for confirmation codes: smtp[s]://USER@HOST:PORT (smtp:// "
                         "switches to TLS unless the relay is on this machine)."),
          QStringLiteral("URL") });
    parser.addOption({ QStringLiteral("smtp-password-file"),
                       QStringLiteral("Read the mail relay's password from this file."),
                       QStringLiteral("FILE") });
    parser.addOption({ QStringLiteral("smtp-from"),
                       QStringLiteral("Sender address of the mails (default: the relay's USER "
                                      "when it is an address)."),
                       QStringLiteral("ADDRESS") });
    parser.addOption(
        { QStringLiteral("max-connections-per-address"),
          QStringLiteral("Connections one client address may hold at once; more are refused "
                         "(default 64)."),
          QStringLiteral("N"), QStringLiteral("64") });
    parser.addOption(
        { QStringLiteral("head-timeout-ms"),
          QStringLiteral("Time a client has to send a request's head (default 10000)."),
          QStringLiteral("MS"), QStringLiteral("10000") });
    parser.addOption(
        { QStringLiteral("idle-timeout-ms"),
          QStringLiteral("Time a kept-alive connection may wait for its next request, and a "
                         "client may leave an answer unread (default 60000)."),
          QStringLiteral("MS"), QStringLiteral("60000") });
    parser.addOption(
        { QStringLiteral("ai-relay-time-limit-ms"),
          QStringLiteral("Time an AI service has to answer a relayed call (default 60000, a "
                         "local Ollama 120000, as the program allows)."),
          QStringLiteral("MS") });
    parser.addOption({ QStringLiteral("ai-relay-calls-per-minute"),
                       QStringLiteral("AI calls one user may have relayed per minute (default "
                                      "30); more are answered 429."),
                       QStringLiteral("N"), QStringLiteral("30") });
    // The positional arguments that parse returns are not used, as serve has no subcommands.
    parse(parser, arguments, QStringLiteral("Runs the backend service until SIGTERM or SIGINT."),
          QString());
    const QString logFormat = parser.value(QStringLiteral("log-format"));
    if (logFormat != QLatin1String("text") && logFormat != QLatin1String("json"))
        throw Usage("--log-format is text or json");
    // Done before the storage is opened and before the pool exists, so that log lines from those
    // steps already have the chosen format.
    installLogFormat(logFormat == QLatin1String("json") ? LogFormat::Json : LogFormat::Text);
    HttpLimits limits;
    bool connectionsOk = false;
    const int maxConnections
        = parser.value(QStringLiteral("max-connections")).toInt(&connectionsOk);
    if (!connectionsOk || maxConnections <= 0)
        throw Usage("--max-connections is a positive number");
    // Each connection takes a file descriptor, so the number asked for is passed through a cap
    // that depends on the process's open-file limit. The value in limits can therefore be lower
    // than the one on the command line.
    limits.maxConnections = connectionCapForOpenFileLimit(maxConnections);
    bool timeoutOk = false;
    // toInt gives 0 and a false flag for text that is no number or does not fit an int. The flag
    // gets a new value with each call, so it can be used again for the next option as long as it
    // is tested in between, as it is here.
    limits.requestTimeout = std::chrono::milliseconds(
        parser.value(QStringLiteral("request-timeout-ms")).toInt(&timeoutOk));
    if (!timeoutOk || limits.requestTimeout.count() <= 0)
        throw Usage("--request-timeout-ms is a positive number");
    limits.headTimeout = std::chrono::milliseconds(
        parser.value(QStringLiteral("head-timeout-ms")).toInt(&timeoutOk));
    if (!timeoutOk || limits.headTimeout.count() <= 0)
        throw Usage("--head-timeout-ms is a positive number");
    limits.idleTimeout = std::chrono::milliseconds(
        parser.value(QStringLiteral("idle-timeout-ms")).toInt(&timeoutOk));
    if (!timeoutOk || limits.idleTimeout.count() <= 0)
        throw Usage("--idle-timeout-ms is a positive number");
    // Counts per client address, beside the total set above. The flag from --max-connections is
    // used again; toInt overwrites it.
    limits.maxConnectionsPerPeer
        = parser.value(QStringLiteral("max-connections-per-address")).toInt(&connectionsOk);
    if (!connectionsOk || limits.maxConnectionsPerPeer <= 0)
        throw Usage("--max-connections-per-address is a positive number");

    const QString listen = parser.value(QStringLiteral("listen"));
    const auto [host, port] = listenAddress(listen, "--listen");
    const bool separateMetrics = parser.isSet(QStringLiteral("metrics-listen"));

    // No flag is asked for here: text that is no number becomes 0 and, like a negative number, is
    // replaced by 5000. One value then serves three waits: SQLite's lock through openStorage, the
    // PostgreSQL statement limit and the queue for a free pool thread. With 2000, each of them
    // gives up after two seconds.
    int databaseWait = parser.value(QStringLiteral("database-wait-ms")).toInt();
    if (databaseWait <= 0)
        databaseWait = 5000;
    Storage storage = openStorage(parser, databaseWait);
    PasswordHasher hasher;
    ApiOptions options;
    bool crmLimitOk = false;
    const int crmLimit = parser.value(QStringLiteral("crm-time-limit-ms")).toInt(&crmLimitOk);
    if (!crmLimitOk || crmLimit <= 0)
        throw Usage("--crm-time-limit-ms is a positive number");
    options.crmPushTimeout = std::chrono::milliseconds(crmLimit);
    // A single call must not be allowed longer than the whole push. With --crm-time-limit-ms 5000
    // the call limit comes down to 5000; with 20000 the smaller built-in call limit stays.
    options.crmCallTimeout = std::min(options.crmCallTimeout, options.crmPushTimeout);
    QStringList proxyEntries;
    // The option can be repeated, and each value can hold several entries split by commas, which
    // also lets one line of the configuration file name them all. Empty pieces from doubled commas
    // are dropped.
    for (const QString &value : parser.values(QStringLiteral("trusted-proxy")))
        proxyEntries << value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QString badProxy;
    const auto proxies = TrustedProxies::parse(proxyEntries, &badProxy);
    if (!proxies)
        throw Usage("--trusted-proxy takes an address or a subnet (ADDRESS/BITS), not "
                    + badProxy.toStdString());
    // The same list goes to the API and to the HTTP server, so both agree on which peers may name
    // the client in X-Forwarded-For. Setting just one would let them take the same request for
    // different clients.
    options.trustedProxies = *proxies;
    limits.trustedProxies = *proxies;
    options.aiRelay = aiRelayLimitsFrom(parser);
    options.mailRelay = mailRelayFrom(parser);
    bool threadsOk = false;
    ApiPool::Limits poolLimits;
    poolLimits.threads = parser.value(QStringLiteral("database-threads")).toInt(&threadsOk);
    if (!threadsOk || poolLimits.threads <= 0 || poolLimits.threads > 64)
        throw Usage("--database-threads is a number from 1 to 64");
    // A copy, so the statement limit below applies to the pool's connections and not to the one
    // opened above. That one has already run the migrations, which may take longer than a request
    // is allowed to.
    DatabaseAddress poolAddress = storage.db->address();
    poolAddress.postgresStatementTimeoutMs = databaseWait;
    poolLimits.queueWait = std::chrono::milliseconds(databaseWait);
    {
        // The store is needed just for this setting and goes away with the block. Each start
        // brings the stored value into line with its own options: it is written when a relay is
        // configured and removed when an earlier run left one behind. "invite policy" reads it
        // from its own process, where the options of serve are not visible.
        CompanyStore company(*storage.db, *storage.box);
        if (options.mailRelay.isSet())
            company.setSetting(mailRelaySetting, options.mailRelay.displayName());
        else if (company.setting(mailRelaySetting))
            company.removeSetting(mailRelaySetting);
    }
    ApiPool api(poolAddress, hasher, *storage.box, options, poolLimits);
    HttpServer server(
        [&api, separateMetrics](ServerRequest request) {
            // Answered here, before the API and its database threads, so the figures can still be
            // read when these are busy. With --metrics-listen this path is 404 on the main
            // address, even for local clients.
            if (request.path == QLatin1String("/metrics"))
                return answered(separateMetrics ? notFound() : metricsForLoopback(request));
            return api.handle(std::move(request));
        },
        [&api](ServerRequest head, qsizetype bodySize) {
            // Called with a request's head and the size of its body, so that the API can refuse a
            // body without taking it in.
            return api.checkBody(std::move(head), bodySize);
        },
        limits);
    // After this call server.port() gives the real port, which the origin below needs.
    if (!server.listen(host, quint16(port)))
        throw Usage("cannot listen on " + listen.toStdString() + ": "
                    + server.errorString().toStdString());
    const QString origin = originOf(host, server.port());
    // Stays empty without --metrics-listen. Declared outside the if so that the listener lives as
    // long as the event loop.
    std::unique_ptr<HttpServer> metricsServer;
    if (separateMetrics) {
        const QString metricsListen = parser.value(QStringLiteral("metrics-listen"));
        const auto [metricsHost, metricsPort] = listenAddress(metricsListen, "--metrics-listen");
        // Captures nothing from this function: the figures come from the Metrics singleton. No
        // limits are passed, so this listener runs with HttpServer's defaults and not with the
        // options for the main one.
        metricsServer = std::make_unique<HttpServer>(
            [](const ServerRequest &request) {
                return answered(request.path == QLatin1String("/metrics") ? metricsAnswer()
                                                                          : notFound());
            },
            takeNoBody);
        if (!metricsServer->listen(metricsHost, quint16(metricsPort)))
            throw Usage("cannot listen on " + metricsListen.toStdString() + ": "
                        + metricsServer->errorString().toStdString());
        out() << "marbleweft-server metrics on " << originOf(metricsHost, metricsServer->port())
              << "/metrics" << Qt::endl;
    }
    // Known only now when the port was picked by the system.
    const QUrl publicUrl(parser.isSet(QStringLiteral("public-url"))
                             ? parser.value(QStringLiteral("public-url"))
                             : origin);
    api.setPublicUrl(publicUrl);

    // The pipe has to exist before the handlers are installed below, because onSignal writes to it
    // without checking. Until then a signal ends the process in the default way.
    if (::pipe(signalPipe) != 0)
        throw Usage("cannot set up signal handling");
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        char byte;
        // The byte has to be taken out, or the pipe stays readable and the notifier fires again.
        // The server is closed first, and quit then makes exec return.
        [[maybe_unused]] const auto got = ::read(signalPipe[0], &byte, 1);
        out() << "marbleweft-server stopping" << Qt::endl;
        server.close();
        QCoreApplication::quit();
    });
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);

    QTimer sweep;
    // The timer runs in this thread's event loop and starts with a full interval, so the first
    // sweep comes ten minutes after the start.
    QObject::connect(&sweep, &QTimer::timeout, [&api] { api.removeExpired(); });
    sweep.start(sweepInterval);

    out() << "marbleweft-server listening on " << origin << " (database "
          << storage.db->address().displayName() << ")" << Qt::endl;
    // Blocks here for the life of the service and gives 0 after the quit() above, which becomes
    // the exit status.
    return QCoreApplication::exec();
}

// --- user -------------------------------------------------------------------------

User requireUser(Accounts &accounts, const QString &email)
{
    // Turns a missing account into a Usage error. Callers go on with the returned User, so
    // messages and rules use the e-mail as it is stored and not as it was typed.
    const auto user = accounts.userByEmail(email);
    if (!user)
        throw Usage("no account with the e-mail " + email.toStdString());
    return *user;
}

// The shared rules' refusal, in the same words the back office shows.
void orRefuse(const AdminRules::Outcome &outcome)
{
    // An Outcome that holds something is a refusal, and an empty one means the rule accepted and
    // carried out the change. The callers wrap the rule's call directly, so a line after orRefuse
    // runs only when the change was made.
    if (outcome)
        throw Usage(outcome->message.toStdString());
}

// "list" and "add" return early because they need no existing account. The other subcommands first
// look up the account, change it and share the closing message, so an unknown e-mail is reported
// before an unknown subcommand.
int userCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("name"), QStringLiteral("Display name of a new account."),
                       QStringLiteral("NAME") });
    parser.addOption({ QStringLiteral("role"),
                       QStringLiteral("Role of a new account: user, support or admin."),
                       QStringLiteral("ROLE"), QStringLiteral("user") });
    parser.addOption(
        { QStringLiteral("password-file"),
          QStringLiteral("Read the password from this file instead of standard input."),
          QStringLiteral("FILE") });
    const QStringList args = parse(
        parser, arguments,
        QStringLiteral(
            "Manages accounts.\n"
            "  user list\n"
            "  user add EMAIL [--name NAME] [--role user|support|admin]   (password on standard "
            "input)\n"
            "  user set-role EMAIL user|support|admin           (support: the back office's "
            "Support only)\n"
            "  user reset-password EMAIL                        (password on standard input)\n"
            "  user disable|enable EMAIL\n"
            "  user two-factor-off EMAIL\n"
            "  user sign-out EMAIL                              (ends every session)\n"
            "  user delete EMAIL"),
        QStringLiteral("list | add | set-role | reset-password | disable | enable | two-factor-off "
                       "| sign-out | delete"));
    if (args.isEmpty())
        throw Usage("user needs a subcommand; see --help");
    Storage storage = openStorage(parser);
    Accounts accounts(*storage.db);
    PasswordHasher hasher(1);
    const QString action = args[0];
    if (action == QLatin1String("list")) {
        Json list = Json::array();
        for (const User &user : accounts.users()) {
            Json record = user.record();
            // The flag is added here to the account's own record, so that the list shows who is
            // locked out.
            record["disabled"] = user.disabled;
            list.push_back(record);
        }
        printJson(list);
        return 0;
    }
    if (args.size() < 2)
        throw Usage("user " + action.toStdString() + " needs an e-mail address");
    const QString email = args[1];
    if (action == QLatin1String("add")) {
        const QString role = parser.value(QStringLiteral("role"));
        // The role is checked before the password is asked for, so that a misspelt role does not
        // cost the user the typing.
        orRefuse(AdminRules::checkRole(role));
        const QString password
            = readSecret(parser, QStringLiteral("password-file"), QStringLiteral("Password"));
        // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji,
        // counts as two. The same limit stands in reset-password below; change both together.
        if (password.size() < 8)
            throw Usage("the password needs at least 8 characters");
        try {
            // Without --name the e-mail serves as the display name. A std::invalid_argument from
            // the store is about what was typed, so it is turned into Usage and gives status 2
            // instead of 1.
            accounts.createUser(email,
                                parser.value(QStringLiteral("name")).isEmpty()
                                    ? email
                                    : parser.value(QStringLiteral("name")),
                                hasher.hashNow(password), role, false, false, false);
        } catch (const std::invalid_argument &error) {
            throw Usage(error.what());
        }
        out() << "added " << email.trimmed().toLower() << " (" << role << ")" << Qt::endl;
        return 0;
    }
    const User user = requireUser(accounts, email);
    if (action == QLatin1String("set-role")) {
        // args.value(2) is an empty text when the role is missing, and the shared rules are left
        // to refuse it.
        orRefuse(AdminRules::setRole(accounts, user.email, args.value(2)));
    } else if (action == QLatin1String("reset-password")) {
        const QString password
            = readSecret(parser, QStringLiteral("password-file"), QStringLiteral("New password"));
        if (password.size() < 8)
            throw Usage("the password needs at least 8 characters");
        // The old sessions are ended right after the new hash is stored. Without the second call,
        // someone signed in with the old password would stay signed in.
        accounts.setPasswordHash(user.id, hasher.hashNow(password));
        accounts.revokeAllFor(user.id);
    } else if (action == QLatin1String("disable") || action == QLatin1String("enable")) {
        // One call for both words: the comparison gives true for disable and false for enable.
        accounts.setDisabled(user.id, action == QLatin1String("disable"));
    } else if (action == QLatin1String("two-factor-off")) {
        // An empty secret with the flag off clears the second factor, so the user can sign in with
        // the password alone and set it up again.
        accounts.setTotp(user.id, QString(), false);
    } else if (action == QLatin1String("sign-out")) {
        accounts.revokeAllFor(user.id);
    } else if (action == QLatin1String("delete")) {
        accounts.deleteUser(user.id);
    } else {
        throw Usage("unknown user subcommand " + action.toStdString());
    }
    out() << action << " " << user.email << ": done" << Qt::endl;
    return 0;
}

// --- invite ---------------------------------------------------------------------------

int inviteCommand(const QStringList &arguments)
{
    // The first argument is either one of the words list and policy or the e-mail to invite, and
    // the words are tested first. Anything else is taken as an address and left to
    // AdminRules::invite to judge.
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("role"),
                       QStringLiteral("Role of the invited account: user, support or admin."),
                       QStringLiteral("ROLE"), QStringLiteral("user") });
    parser.addOption({ QStringLiteral("days"), QStringLiteral("Days the invitation stays valid."),
                       QStringLiteral("DAYS"), QStringLiteral("14") });
    const QStringList args = parse(
        parser, arguments,
        QStringLiteral(
            "Invitations and who may register.\n"
            "  invite EMAIL [--role user|support|admin] [--days N]   lets EMAIL register\n"
            "  invite list\n"
            "  invite policy                                  shows the registration policy\n"
            "  invite policy open|invitation\n"
            "  invite policy domains example.com[,example.org]"),
        QStringLiteral("EMAIL | list | policy"));
    if (args.isEmpty())
        throw Usage("invite needs an e-mail address or a subcommand; see --help");
    Storage storage = openStorage(parser);
    Accounts accounts(*storage.db);
    CompanyStore company(*storage.db, *storage.box);
    if (args[0] == QLatin1String("list")) {
        printJson(accounts.invitations());
        return 0;
    }
    if (args[0] == QLatin1String("policy")) {
        // With an argument the policy is changed first, and then the stored policy is printed in
        // both cases, so the output shows what the database now holds. For "policy domains
        // example.com,example.org" the third argument is split into two domains. The last
        // parameter tells the rules whether a new user's address can be confirmed at all, through
        // a sign-in provider or a mail relay that serve has recorded.
        if (args.size() > 1)
            orRefuse(AdminRules::setRegistrationPolicy(
                company, args[1], args.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts),
                !company.oauthProviders().isEmpty() || company.setting(mailRelaySetting)));
        out() << CompanyStore::policyName(company.registrationPolicy());
        if (company.registrationPolicy() == RegistrationPolicy::Domains)
            out() << " " << company.registrationDomains().join(QLatin1Char(','));
        out() << Qt::endl;
        return 0;
    }
    bool ok = false;
    AdminRules::Invitation invitation;
    invitation.email = args[0];
    invitation.role = parser.value(QStringLiteral("role"));
    invitation.days = parser.value(QStringLiteral("days")).toInt(&ok);
    if (!ok)
        invitation.days = 0; // refused below, in the shared words
    // The invitation goes in with the e-mail, role and days and comes back with the code and the
    // link filled in, so the lines below read everything from it after the call.
    orRefuse(AdminRules::invite(accounts, invitation));
    const QString &email = invitation.email;
    const QString &role = invitation.role;
    const int days = invitation.days;
    out() << email << " may register as " << role << " for " << days
          << " days with the invitation code " << invitation.code
          << " (once). Send them the code, or this link, which opens the program's "
             "registration with it:"
          << Qt::endl
          << invitation.link << Qt::endl;
    return 0;
}

// --- schema -----------------------------------------------------------------------------

// The JSON of an administrator's file (discarded when it is not JSON).
Json readJsonFile(const QString &path, const char *what)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Usage("cannot read the " + std::string(what) + " file " + path.toStdString());
    // Read whole and parsed in memory with exceptions turned off, so bad JSON, an empty file
    // included, comes back as a discarded value for the caller to deal with. When the FILE
    // argument is missing the path is empty, opening fails, and the user gets the "cannot read"
    // message.
    const QByteArray bytes = file.readAll();
    return Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
}

int schemaCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QStringList args
        = parse(parser, arguments,
                QStringLiteral(
                    "The field schema of the company's products.\n"
                    "  schema show\n"
                    "  schema set FILE    a JSON list of field entries (name, label, type, ...)\n"
                    "  schema reset       back to the built-in catalogue schema"),
                QStringLiteral("show | set | reset"));
    if (args.isEmpty())
        throw Usage("schema needs a subcommand; see --help");
    Storage storage = openStorage(parser);
    CompanyStore company(*storage.db, *storage.box);
    if (args[0] == QLatin1String("show")) {
        // The schema record has more around it than the list, so only its "fields" part is
        // printed. That is the same form that "schema set" reads, so the output can be edited and
        // given back.
        printJson(company.fieldSchema()["fields"]);
    } else if (args[0] == QLatin1String("set")) {
        const Json fields = readJsonFile(args.value(1), "schema");
        // Whether the content makes a valid schema is left to the shared rules, whose refusal
        // reaches the user through orRefuse. The count below is read back from the store and not
        // taken from the file.
        orRefuse(AdminRules::setFieldSchema(company, fields));
        out() << "schema set: " << company.fieldSchema()["fields"].size() << " fields" << Qt::endl;
    } else if (args[0] == QLatin1String("reset")) {
        company.resetFieldSchema();
        out() << "schema reset to the built-in one" << Qt::endl;
    } else {
        throw Usage("unknown schema subcommand " + args[0].toStdString());
    }
    return 0;
}

// --- pricing --------------------------------------------------------------------------

int pricingCommand(const QStringList &arguments)
{
    // Same pattern as the schema command: show prints what is stored, set replaces it through the
    // shared rules, and reset goes back to having no rules.
    QCommandLineParser parser;
    const QStringList args = parse(
        parser, arguments,
        QStringLiteral(
            "The company's price rules, applied when a price is read from a shop page.\n"
            "  pricing show\n"
            "  pricing set FILE    a JSON object: targetCurrency, rates [{currency, rate, date}],\n"
            "                      rateWarningDays, markups [{from, to, percent, fixed}],\n"
            "                      rounding (0.99, 0.95, 0.90, whole, none),\n"
            "                      listPriceAsCompareAt\n"
            "  pricing reset       no rules: prices are filled as read"),
        QStringLiteral("show | set | reset"));
    if (args.isEmpty())
        throw Usage("pricing needs a subcommand; see --help");
    Storage storage = openStorage(parser);
    CompanyStore company(*storage.db, *storage.box);
    if (args[0] == QLatin1String("show")) {
        printJson(company.priceRules());
    } else if (args[0] == QLatin1String("set")) {
        const Json rules = readJsonFile(args.value(1), "price rules");
        // Caught here so that a syntax error is named as such. What the rules may contain is then
        // checked by AdminRules::setPriceRules.
        if (rules.is_discarded())
            throw Usage("the price rules file is not JSON");
        orRefuse(AdminRules::setPriceRules(company, rules));
        out() << "price rules set" << Qt::endl;
    } else if (args[0] == QLatin1String("reset")) {
        company.resetPriceRules();
        out() << "price rules removed: prices are filled as read" << Qt::endl;
    } else {
        throw Usage("unknown pricing subcommand " + args[0].toStdString());
    }
    return 0;
}

// --- crm ----------------------------------------------------------------------------------

int crmCommand(const QStringList &arguments)
{
    // The options of the several CRM types share one parser, so the parser accepts them with any
    // subcommand. Each branch reads those of its own type and ignores the rest. The branches that
    // change something fall through to the common "saved" line.
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("url"),
                       QStringLiteral("Odoo server or WooCommerce store address."),
                       QStringLiteral("URL") });
    parser.addOption({ QStringLiteral("consumer-key"),
                       QStringLiteral("WooCommerce REST API consumer key (its secret on standard "
                                      "input)."),
                       QStringLiteral("KEY") });
    parser.addOption(
        { QStringLiteral("secret-file"),
          QStringLiteral("Read the WooCommerce consumer secret from this file instead of "
                         "standard input."),
          QStringLiteral("FILE") });
    parser.addOption({ QStringLiteral("app-password-user"),
                       QStringLiteral("WordPress user whose application password uploads "
                                      "pictures (read after the secret)."),
                       QStringLiteral("USER") });
    parser.addOption(
        { QStringLiteral("app-password-file"),
          QStringLiteral("Read the WordPress application password from this file instead of "
                         "standard input."),
          QStringLiteral("FILE") });
    parser.addOption(
        { QStringLiteral("db"), QStringLiteral("Odoo database name."), QStringLiteral("NAME") });
    parser.addOption(
        { QStringLiteral("login"),
          QStringLiteral(
              "Odoo login the server creates products as (its API key on standard input)."),
          QStringLiteral("LOGIN") });
    parser.addOption(
        { QStringLiteral("api-key-file"),
          QStringLiteral("Read the Odoo API key from this file instead of standard input."),
          QStringLiteral("FILE") });
    parser.addOption({ QStringLiteral("shop"),
                       QStringLiteral("Shopify shop domain (NAME.myshopify.com)."),
                       QStringLiteral("DOMAIN") });
    parser.addOption({ QStringLiteral("client-id"), QStringLiteral("Shopify app client id."),
                       QStringLiteral("ID") });
    parser.addOption(
        { QStringLiteral("client-secret-file"),
          QStringLiteral(
              "Read the Shopify client secret from this file instead of standard input."),
          QStringLiteral("FILE") });
    parser.addOption(
        { QStringLiteral("token-file"),
          QStringLiteral(
              "Read the Shopify Admin API access token from this file instead of standard input."),
          QStringLiteral("FILE") });
    parser.addOption({ QStringLiteral("callback-url"),
                       QStringLiteral("Shopify app redirect address the program listens on."),
                       QStringLiteral("URL") });
    parser.addOption(
        { QStringLiteral("shop-base-url"),
          QStringLiteral(
              "Reach shops at this address instead of https://SHOP (a proxy or a test store)."),
          QStringLiteral("URL") });
    const QStringList args = parse(
        parser, arguments,
        QStringLiteral(
            "The company's CRM connection and name.\n"
            "  crm show                                   (secrets are never shown)\n"
            "  crm none                                   the server's own catalogue takes the "
            "products\n"
            "  crm odoo --url URL --db NAME [--login LOGIN]\n"
            "                                             with --login, the API key on standard "
            "input:\n"
            "                                             the server then also creates every "
            "product it\n"
            "                                             receives in Odoo, as that user\n"
            "  crm shopify --shop DOMAIN --client-id ID [--callback-url URL] [--shop-base-url "
            "URL]\n"
            "                                             (client secret on standard input)\n"
            "  crm shopify-token                          the shop's Admin API access token on "
            "standard\n"
            "                                             input: the server then also creates "
            "every\n"
            "                                             product it receives in the shop\n"
            "  crm woocommerce --url URL --consumer-key KEY [--app-password-user USER]\n"
            "                                             the consumer secret, then the "
            "application\n"
            "                                             password, on standard input: the "
            "server then\n"
            "                                             also creates every product it "
            "receives in the store\n"
            "  crm company-name NAME\n"
            "Setting a connection again replaces its stored credentials."),
        QStringLiteral(
            "show | none | odoo | shopify | shopify-token | woocommerce | company-name"));
    if (args.isEmpty())
        throw Usage("crm needs a subcommand; see --help");
    Storage storage = openStorage(parser);
    CompanyStore company(*storage.db, *storage.box);
    const QString action = args[0];
    if (action == QLatin1String("show")) {
        Json shown = company.crmSettings();
        // Replaces each secret that is present by a fixed word, so not even the sealed text is
        // printed. The contains test comes first because assigning to a missing key would add it
        // and make it look as if a secret were stored.
        for (const QString &key : CompanyStore::crmSecretKeys()) {
            if (shown.contains(key.toStdString()))
                shown[key.toStdString()] = "(sealed)";
        }
        shown["companyName"] = company.companyRecord()["name"];
        printJson(shown);
        return 0;
    }
    if (action == QLatin1String("none")) {
        company.setCrmSettings(Json { { "type", "none" } });
    } else if (action == QLatin1String("odoo")) {
        Json form { { "type", "odoo" },
                    { "url", parser.value(QStringLiteral("url")).toStdString() },
                    { "dbName", parser.value(QStringLiteral("db")).toStdString() } };
        // Without --login no key is asked for, and the form has neither login nor apiKey. Both are
        // added together, since the server needs the pair to create products itself.
        if (parser.isSet(QStringLiteral("login"))) {
            form["login"] = parser.value(QStringLiteral("login")).toStdString();
            form["apiKey"]
                = readSecret(parser, QStringLiteral("api-key-file"), QStringLiteral("Odoo API key"))
                      .toStdString();
        }
        // Dropped means that secrets missing from the form are not carried over from the stored
        // connection, as the help promises. Setting odoo again without --login therefore also ends
        // the creation of products with the earlier key.
        orRefuse(AdminRules::setCrm(company, form, AdminRules::SecretsLeftOut::Dropped));
    } else if (action == QLatin1String("shopify")) {
        // Both options are checked before the secret is read, so that nobody types a secret for a
        // command that will be refused.
        if (!parser.isSet(QStringLiteral("shop")) || !parser.isSet(QStringLiteral("client-id")))
            throw Usage("crm shopify needs --shop and --client-id");
        const QString secret = readSecret(parser, QStringLiteral("client-secret-file"),
                                          QStringLiteral("Client secret"));
        orRefuse(AdminRules::setCrm(
            company,
            Json {
                { "type", "shopify" },
                { "shopDomain", parser.value(QStringLiteral("shop")).toStdString() },
                { "clientId", parser.value(QStringLiteral("client-id")).toStdString() },
                { "clientSecret", secret.toStdString() },
                { "oauthCallbackUrl", parser.value(QStringLiteral("callback-url")).toStdString() },
                { "shopifyBaseUrl", parser.value(QStringLiteral("shop-base-url")).toStdString() } },
            AdminRules::SecretsLeftOut::Dropped));
    } else if (action == QLatin1String("shopify-token")) {
        // Starts from the stored settings because this subcommand adds one value to an existing
        // connection. Shop, client id and addresses have to stay as they are.
        Json settings = company.crmSettings();
        if (settings.value("type", "") != "shopify")
            throw Usage("set the Shopify connection first (crm shopify)");
        // Stored sealed again below; the others stay as sealed as they are.
        const QString token = readSecret(parser, QStringLiteral("token-file"),
                                         QStringLiteral("Admin API access token"));
        // The settings as read hold their secrets sealed, and they are sealed again when stored.
        // So each one present is first replaced by its opened text; left alone, it would be sealed
        // twice and could not be used afterwards. One that crmSecret does not return becomes an
        // empty text.
        for (const QString &key : CompanyStore::crmSecretKeys()) {
            if (settings.contains(key.toStdString()))
                settings[key.toStdString()] = company.crmSecret(key.toLatin1().constData())
                                                  .value_or(QString())
                                                  .toStdString();
        }
        // Set after the loop, so that the new token replaces an earlier one that the loop has just
        // opened.
        settings["accessToken"] = token.toStdString();
        company.setCrmSettings(settings);
    } else if (action == QLatin1String("woocommerce")) {
        if (!parser.isSet(QStringLiteral("url")) || !parser.isSet(QStringLiteral("consumer-key")))
            throw Usage("crm woocommerce needs --url and --consumer-key");
        // The elements of a braced list are evaluated from left to right, and the application
        // password is read further down. On standard input the consumer secret is therefore the
        // first line and the application password the second, as the help says.
        Json form { { "type", "woocommerce" },
                    { "url", parser.value(QStringLiteral("url")).toStdString() },
                    { "consumerKey", parser.value(QStringLiteral("consumer-key")).toStdString() },
                    { "consumerSecret",
                      readSecret(parser, QStringLiteral("secret-file"),
                                 QStringLiteral("Consumer secret"))
                          .toStdString() } };
        if (parser.isSet(QStringLiteral("app-password-user"))) {
            form["appPasswordUser"]
                = parser.value(QStringLiteral("app-password-user")).toStdString();
            form["appPassword"] = readSecret(parser, QStringLiteral("app-password-file"),
                                             QStringLiteral("Application password"))
                                      .toStdString();
        }
        orRefuse(AdminRules::setCrm(company, form, AdminRules::SecretsLeftOut::Dropped));
    } else if (action == QLatin1String("company-name")) {
        // A name of blanks counts as missing. value(1) gives an empty text when there is no
        // argument, so this test also protects args[1] below.
        if (args.value(1).trimmed().isEmpty())
            throw Usage("crm company-name needs a name");
        company.setCompanyName(args[1].trimmed());
    } else {
        throw Usage("unknown crm subcommand " + action.toStdString());
    }
    out() << "crm " << action << ": saved" << Qt::endl;
    return 0;
}

// --- ai --------------------------------------------------------------------------------------

int aiCommand(const QStringList &arguments)
{
    // "on" and "off" switch AI for the whole company, while --disabled applies to the single
    // provider that is being added. "list" prints and returns; the other subcommands end in the
    // common "saved" line.
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("provider"),
                       QStringLiteral("claude, openai, gemini, mistral or ollama."),
                       QStringLiteral("TYPE") });
    parser.addOption({ QStringLiteral("model"), QStringLiteral("The provider's model name."),
                       QStringLiteral("MODEL") });
    parser.addOption(
        { QStringLiteral("name"), QStringLiteral("Name shown to users."), QStringLiteral("NAME") });
    parser.addOption({ QStringLiteral("priority"), QStringLiteral("Lower runs first."),
                       QStringLiteral("N"), QStringLiteral("0") });
    parser.addOption({ QStringLiteral("base-url"),
                       QStringLiteral("The provider's API origin, when not the public one."),
                       QStringLiteral("URL") });
    parser.addOption(
        { QStringLiteral("disabled"), QStringLiteral("Store the provider switched off.") });
    parser.addOption({ QStringLiteral("key-input-file"),
                       QStringLiteral("Read the API key from this file instead of standard input."),
                       QStringLiteral("FILE") });
    const QStringList args = parse(
        parser, arguments,
        QStringLiteral(
            "AI providers; keys are sealed with the server key.\n"
            "  ai list\n"
            "  ai add ID --provider TYPE --model MODEL [--name NAME] [--priority N] [--base-url "
            "URL] [--disabled]\n"
            "                                 (API key on standard input; ollama takes any text)\n"
            "  ai remove ID\n"
            "  ai on | ai off                 AI extraction for the whole company"),
        QStringLiteral("list | add | remove | on | off"));
    if (args.isEmpty())
        throw Usage("ai needs a subcommand; see --help");
    Storage storage = openStorage(parser);
    CompanyStore company(*storage.db, *storage.box);
    const QString action = args[0];
    if (action == QLatin1String("list")) {
        printJson(Json { { "enabled", company.aiEnabled() },
                         { "providers", company.aiProviders(false) } });
        return 0;
    }
    if (action == QLatin1String("on") || action == QLatin1String("off")) {
        company.setAiEnabled(action == QLatin1String("on"));
    } else if (action == QLatin1String("add")) {
        if (args.size() < 2 || !parser.isSet(QStringLiteral("provider"))
            || !parser.isSet(QStringLiteral("model")))
            throw Usage("ai add needs an ID, --provider and --model");
        bool ok = false;
        // Any whole number is accepted, 0 and negative ones included, and lower ones run first: a
        // provider with -1 comes before one with the default 0. It is checked before the key is
        // asked for.
        const int priority = parser.value(QStringLiteral("priority")).toInt(&ok);
        if (!ok)
            throw Usage("--priority is a whole number");
        // Asked for whatever the provider type is, and an empty line on standard input is refused.
        // That is why the help tells ollama users to type any text.
        const QString key
            = readSecret(parser, QStringLiteral("key-input-file"), QStringLiteral("API key"));
        // The store refuses bad entries with std::invalid_argument. Passed on as Usage, the
        // refusal gives status 2, like a wrong option, instead of 1.
        try {
            company.upsertAiProvider(
                Json { { "id", args[1].toStdString() },
                       { "provider", parser.value(QStringLiteral("provider")).toStdString() },
                       { "name", parser.value(QStringLiteral("name")).toStdString() },
                       { "apiKey", key.toStdString() },
                       { "model", parser.value(QStringLiteral("model")).toStdString() },
                       { "baseUrl", parser.value(QStringLiteral("base-url")).toStdString() },
                       { "enabled", !parser.isSet(QStringLiteral("disabled")) },
                       { "priority", priority } });
        } catch (const std::invalid_argument &error) {
            throw Usage(error.what());
        }
    } else if (action == QLatin1String("remove")) {
        // A missing ID becomes an empty text, which ends in the same message as an ID that is not
        // stored.
        if (!company.removeAiProvider(args.value(1)))
            throw Usage("no AI provider " + args.value(1).toStdString());
    } else {
        throw Usage("unknown ai subcommand " + action.toStdString());
    }
    out() << "ai " << action << ": saved" << Qt::endl;
    return 0;
}

// --- oauth ----------------------------------------------------------------------------------

int oauthCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("name"), QStringLiteral("Button text, for example Google."),
                       QStringLiteral("NAME") });
    parser.addOption({ QStringLiteral("authorization-url"),
                       QStringLiteral("The provider's authorisation endpoint."),
                       QStringLiteral("URL") });
    parser.addOption({ QStringLiteral("token-url"),
                       QStringLiteral("The provider's token endpoint."), QStringLiteral("URL") });
    parser.addOption({ QStringLiteral("userinfo-url"),
                       QStringLiteral("The provider's user-info endpoint."),
                       QStringLiteral("URL") });
    parser.addOption({ QStringLiteral("client-id"),
                       QStringLiteral("This server's client id at the provider."),
                       QStringLiteral("ID") });
    parser.addOption({ QStringLiteral("scopes"), QStringLiteral("Scopes to ask for."),
                       QStringLiteral("SCOPES"), QStringLiteral("openid email profile") });
    parser.addOption(
        { QStringLiteral("client-secret-file"),
          QStringLiteral("Read the client secret from this file instead of standard input."),
          QStringLiteral("FILE") });
    const QStringList args
        = parse(parser, arguments,
                QStringLiteral("OpenID Connect sign-in providers. Register the redirect address\n"
                               "PUBLIC-URL/api/auth/oauth/ID/return with the provider.\n"
                               "  oauth list\n"
                               "  oauth add ID --name NAME --authorization-url URL --token-url URL "
                               "--userinfo-url URL\n"
                               "            --client-id ID [--scopes \"openid email profile\"]   "
                               "(client secret on standard input)\n"
                               "  oauth remove ID"),
                QStringLiteral("list | add | remove"));
    if (args.isEmpty())
        throw Usage("oauth needs a subcommand; see --help");
    Storage storage = openStorage(parser);
    CompanyStore company(*storage.db, *storage.box);
    const QString action = args[0];
    if (action == QLatin1String("list")) {
        Json list = Json::array();
        // The fields are written out by hand, and the client secret is left out on purpose. A new
        // field of the provider has to be added here to be seen in the list.
        for (const auto &provider : company.oauthProviders()) {
            list.push_back(Json { { "id", provider.id.toStdString() },
                                  { "name", provider.name.toStdString() },
                                  { "authorizationUrl", provider.authorizationUrl.toStdString() },
                                  { "tokenUrl", provider.tokenUrl.toStdString() },
                                  { "userinfoUrl", provider.userinfoUrl.toStdString() },
                                  { "clientId", provider.clientId.toStdString() },
                                  { "scopes", provider.scopes.toStdString() } });
        }
        printJson(list);
        return 0;
    }
    if (action == QLatin1String("add")) {
        // The ID becomes part of the redirect path /api/auth/oauth/ID/return, so it is held to
        // characters that need no escaping there, 1 to 64 of them. "google-1" passes; "my id" and
        // a missing ID do not.
        static const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
        const QString id = args.value(1);
        if (!idPattern.match(id).hasMatch())
            throw Usage("the provider ID is letters, digits, - and _");
        // Names the first missing option in the error. scopes is not in the list because it has a
        // default. The loop runs before the secret is read.
        for (const char *option :
             { "name", "authorization-url", "token-url", "userinfo-url", "client-id" }) {
            if (!parser.isSet(QString::fromLatin1(option)))
                throw Usage(std::string("oauth add needs --") + option);
        }
        const QString secret = readSecret(parser, QStringLiteral("client-secret-file"),
                                          QStringLiteral("Client secret"));
        // The values are matched to the provider's fields by position, and all of them are texts,
        // so two swapped ones would still compile and be stored under the wrong name. Keep the
        // order: id, name, the three addresses, client id, secret, scopes.
        company.upsertOAuthProvider({ id, parser.value(QStringLiteral("name")),
                                      parser.value(QStringLiteral("authorization-url")),
                                      parser.value(QStringLiteral("token-url")),
                                      parser.value(QStringLiteral("userinfo-url")),
                                      parser.value(QStringLiteral("client-id")), secret,
                                      parser.value(QStringLiteral("scopes")) });
    } else if (action == QLatin1String("remove")) {
        if (!company.removeOAuthProvider(args.value(1)))
            throw Usage("no sign-in provider " + args.value(1).toStdString());
    } else {
        throw Usage("unknown oauth subcommand " + action.toStdString());
    }
    out() << "oauth " << action << ": saved" << Qt::endl;
    return 0;
}

// --- ticket ---------------------------------------------------------------------------------

int ticketCommand(const QStringList &arguments)
{
    // "list" needs no ticket and returns early. The other subcommands first turn the id or number
    // into the ticket's id, so an unknown ticket is reported in the same way for all of them.
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("status"),
                       QStringLiteral("Only tickets with this status (list)."),
                       QStringLiteral("STATUS") });
    parser.addOption({ QStringLiteral("limit"),
                       QStringLiteral("At most this many tickets (list; default 50)."),
                       QStringLiteral("N"), QStringLiteral("50") });
    parser.addOption({ QStringLiteral("from"),
                       QStringLiteral("The account of the staff member who answers (reply)."),
                       QStringLiteral("EMAIL") });
    const QStringList args = parse(
        parser, arguments,
        QStringLiteral(
            "Support tickets, answered by staff. TICKET is a ticket's id or number (T-1A2B3C4D).\n"
            "  ticket list [--status STATUS] [--limit N]   every customer's tickets, newest first\n"
            "  ticket show TICKET                          the ticket with its messages\n"
            "  ticket reply TICKET --from EMAIL [TEXT]     answer as support (TEXT, else standard "
            "input);\n"
            "                                              an open ticket then waits for the "
            "customer\n"
            "  ticket status TICKET STATUS                 open, in_progress, waiting_customer, "
            "resolved\n"
            "                                              or closed (a closed ticket takes no "
            "replies)"),
        QStringLiteral("list | show | reply | status"));
    if (args.isEmpty())
        throw Usage("ticket needs a subcommand; see --help");
    Storage storage = openStorage(parser);
    CompanyStore company(*storage.db, *storage.box);
    Tickets tickets(*storage.db, company);
    const QString action = args[0];
    if (action == QLatin1String("list")) {
        const QString status = parser.value(QStringLiteral("status"));
        // An empty status means no filter. The allowed names come from Tickets, both for the test
        // and for the message, so a new status needs no change here.
        if (!status.isEmpty() && !Tickets::statuses().contains(status))
            throw Usage("--status is one of "
                        + Tickets::statuses().join(QStringLiteral(", ")).toStdString());
        bool ok = false;
        const int limit = parser.value(QStringLiteral("limit")).toInt(&ok);
        if (!ok || limit < 1)
            throw Usage("--limit is a positive number");
        // The limit is cut to 10000 without a message, which bounds the work and memory of one
        // call: --limit 50000 lists at most 10000 tickets.
        printJson(tickets.list(status, std::min(limit, 10000)));
        return 0;
    }
    if (args.size() < 2)
        throw Usage("ticket " + action.toStdString() + " needs a ticket id or number");
    const auto id = tickets.find(args[1]);
    if (!id)
        throw Usage("no ticket " + args[1].toStdString());
    if (action == QLatin1String("show")) {
        printJson(tickets.record(*id));
    } else if (action == QLatin1String("reply")) {
        if (!parser.isSet(QStringLiteral("from")))
            throw Usage("ticket reply needs --from EMAIL, the staff member's account");
        Accounts accounts(*storage.db);
        // The reply is written in the name of an existing account, whose id goes to the rules
        // along with the text.
        const User staff = requireUser(accounts, parser.value(QStringLiteral("from")));
        // Words that were not quoted are put together again with single spaces: reply T-1A2B3C4D
        // Thanks a lot gives "Thanks a lot".
        QString message = args.mid(2).join(QLatin1Char(' ')).trimmed();
        // Standard input is read only when no TEXT was given at all. A TEXT that is blank goes on
        // to the rules instead, so a script that passes an empty variable does not hang waiting
        // for input.
        if (message.isEmpty() && args.size() < 3) {
            if (isatty(STDIN_FILENO))
                err() << "Reply (end with Ctrl-D): " << Qt::flush;
            // Reads to the end of the input, so a reply can have several lines, unlike the
            // one-line secrets of readSecret.
            message = QTextStream(stdin).readAll().trimmed();
        }
        orRefuse(AdminRules::replyToTicket(tickets, *id, staff.id, message));
        out() << "replied to " << args[1] << " as " << staff.email << Qt::endl;
    } else if (action == QLatin1String("status")) {
        const QString status = args.value(2);
        orRefuse(AdminRules::setTicketStatus(tickets, *id, status));
        out() << args[1] << " is now " << status << Qt::endl;
    } else {
        throw Usage("unknown ticket subcommand " + action.toStdString());
    }
    return 0;
}

// --- version -----------------------------------------------------------------------------------

int versionCommand(const QStringList &arguments)
{
    // The latest version is kept per platform. show and set both use --platform, with macos when
    // it is left out.
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("platform"), QStringLiteral("The program's platform."),
                       QStringLiteral("NAME"), QStringLiteral("macos") });
    parser.addOption({ QStringLiteral("download-url"), QStringLiteral("Where users download it."),
                       QStringLiteral("URL") });
    const QStringList args
        = parse(parser, arguments,
                QStringLiteral("The latest version of the program that users are offered.\n"
                               "  version show [--platform macos]\n"
                               "  version set VERSION [--download-url URL] [--platform macos]"),
                QStringLiteral("show | set"));
    if (args.isEmpty())
        throw Usage("version needs a subcommand; see --help");
    Storage storage = openStorage(parser);
    CompanyStore company(*storage.db, *storage.box);
    const QString platform = parser.value(QStringLiteral("platform"));
    if (args[0] == QLatin1String("show")) {
        printJson(company.latestVersion(platform));
    } else if (args[0] == QLatin1String("set") && args.size() > 1) {
        // Without --download-url an empty text is passed on, and the shared rules decide what to
        // make of it.
        orRefuse(AdminRules::setLatestVersion(company, platform, args[1],
                                              parser.value(QStringLiteral("download-url"))));
        out() << "latest version for " << platform << ": " << args[1] << Qt::endl;
    } else {
        throw Usage("version set needs a version");
    }
    return 0;
}

// --- learned ------------------------------------------------------------------------------

int learnedCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QStringList args = parse(
        parser, arguments,
        QStringLiteral(
            "Where the company's users found a field's value on a shop's pages; the program\n"
            "reads these first on that shop's next page. FIELD is name, price, sku or brand.\n"
            "  learned list [HOST]          every learned source (of one shop), newest first\n"
            "  learned remove HOST [FIELD]  forget the shop's sources (of one field)"),
        QStringLiteral("list | remove"));
    if (args.isEmpty())
        throw Usage("learned needs a subcommand; see --help");
    Storage storage = openStorage(parser);
    LearnedSources learned(*storage.db);
    const QString action = args[0];
    if (action == QLatin1String("list")) {
        nlohmann::ordered_json listed = nlohmann::ordered_json::array();
        // Without a HOST the argument is an empty text, which lists the sources of all shops.
        for (const LearnedSource &source : learned.list(args.value(1)))
            listed.push_back(source.record());
        printJson(listed);
        return 0;
    }
    if (action == QLatin1String("remove")) {
        if (args.size() < 2)
            throw Usage("learned remove needs the shop's HOST");
        int removed = 0;
        // The rule reports how many sources it removed through its last parameter, which is why
        // the count is declared before the call. Without a FIELD an empty text is passed, and the
        // sources of all the shop's fields go.
        orRefuse(AdminRules::removeLearnedSources(learned, args[1], args.value(2), removed));
        // The host is printed in its normalised form, so the user sees which shop the typed text
        // was taken for.
        out() << "removed " << removed << " learned source" << (removed == 1 ? "" : "s") << " of "
              << LearnedSources::normalizedHost(args[1]) << Qt::endl;
        return 0;
    }
    throw Usage("unknown learned subcommand " + action.toStdString());
}

// --- export
// ---------------------------------------------------------------------------------------

int exportCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("format"),
                       QStringLiteral("jsonl (one product per line) or csv."),
                       QStringLiteral("FORMAT"), QStringLiteral("jsonl") });
    parser.addOption({ QStringLiteral("output"),
                       QStringLiteral("Write here instead of standard output."),
                       QStringLiteral("FILE") });
    parse(parser, arguments, QStringLiteral("Exports the server's own product catalogue."),
          QString());
    // Checked before the storage and the output file are opened, so a misspelt format does not
    // empty an existing file.
    const auto format = CatalogueExport::formatNamed(parser.value(QStringLiteral("format")));
    if (!format)
        throw Usage("--format is jsonl or csv");
    Storage storage = openStorage(parser);
    QFile file;
    if (parser.isSet(QStringLiteral("output"))) {
        file.setFileName(parser.value(QStringLiteral("output")));
        // An existing file is emptied at this point, before the export starts. With no --output
        // the branch below uses the C stdout handle, which QFile does not close when it was given
        // one already open.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Usage("cannot write " + file.fileName().toStdString());
    } else if (!file.open(stdout, QIODevice::WriteOnly)) {
        throw Usage("cannot write to standard output");
    }
    // Declared after the file, so it is destroyed first and its buffered rest is written out while
    // the file is still open. The other way round, the end of the export could be lost.
    QTextStream stream(&file);
    CatalogueExport::write(*storage.db, *format, CatalogueExport::Pictures::Included, stream);
    return 0;
}

// The list is kept by hand beside the chain of comparisons in runCommandLine. A new command needs
// an entry in both.
void printOverview()
{
    out() << "Usage: marbleweft-server COMMAND [options]\n"
             "The Marbleweft backend service and its administration.\n\n"
             "Commands:\n"
             "  serve     run the service (--listen HOST:PORT, --data-dir DIR or --database "
             "postgresql://...)\n"
             "  user      list, add, change and remove accounts\n"
             "  invite    invite people and set who may register\n"
             "  schema    show or set the product field schema\n"
             "  pricing   show or set the company's price rules\n"
             "  crm       the company's CRM connection and name\n"
             "  ai        AI providers and their keys\n"
             "  oauth     OpenID Connect sign-in providers\n"
             "  ticket    support tickets: list, show, reply as staff, change status\n"
             "  learned   where users found values on shops' pages: list, remove\n"
             "  version   the latest program version offered to users\n"
             "  export    export the product catalogue as JSON lines or CSV\n\n"
             "Every command takes --help, --data-dir DIR or --database URL, and --key-file FILE.\n"
          << Qt::flush;
}

} // namespace

// The entry point: the result is the process's exit status. 0 means done, 2 a mistake in the call
// or something the operator can correct, and 1 another failure, such as a database error.
// arguments[0] has to be the program name.
int runCommandLine(const QStringList &arguments)
{
    if (arguments.size() < 2 || arguments[1] == QLatin1String("--help")
        || arguments[1] == QLatin1String("-h") || arguments[1] == QLatin1String("help")) {
        printOverview();
        // The same text serves two cases. Asked for with --help, -h or help it is a success; with
        // no command at all it is a wrong call and gives 2, so a script notices.
        return arguments.size() < 2 ? 2 : 0;
    }
    // Prints the version of the server itself. The command "version" without hyphens is another
    // thing: it manages the version of the program that users are offered.
    if (arguments[1] == QLatin1String("--version")) {
        out() << "marbleweft-server " << MARBLEWEFT_SERVER_VERSION << Qt::endl;
        return 0;
    }
    const QString command = arguments[1];
    // QCommandLineParser sees "marbleweft-server COMMAND" as the program name.
    QStringList rest = arguments.mid(2);
    // "PROGRAM user list" arrives as three arguments and goes on as "PROGRAM user" and "list". The
    // parser then shows the command in its usage line and does not count it as a positional
    // argument, so args[0] in a command function is its subcommand. parse also reads the command's
    // name from this element.
    rest.prepend(arguments[0] + QLatin1Char(' ') + command);
    try {
        // Runs before any command, since they hash passwords and seal or open secrets. It stands
        // inside the try, so a failure is reported like the others.
        Crypto::initialise();
        if (command == QLatin1String("serve"))
            return serve(rest);
        if (command == QLatin1String("user"))
            return userCommand(rest);
        if (command == QLatin1String("invite"))
            return inviteCommand(rest);
        if (command == QLatin1String("schema"))
            return schemaCommand(rest);
        if (command == QLatin1String("pricing"))
            return pricingCommand(rest);
        if (command == QLatin1String("crm"))
            return crmCommand(rest);
        if (command == QLatin1String("ai"))
            return aiCommand(rest);
        if (command == QLatin1String("oauth"))
            return oauthCommand(rest);
        if (command == QLatin1String("ticket"))
            return ticketCommand(rest);
        if (command == QLatin1String("learned"))
            return learnedCommand(rest);
        if (command == QLatin1String("version"))
            return versionCommand(rest);
        if (command == QLatin1String("export"))
            return exportCommand(rest);
        err() << "marbleweft-server: unknown command " << command << "\n";
        printOverview();
        return 2;
    } catch (const Usage &error) {
        // The handler for Usage has to come before the one for std::exception, which would match
        // it too and return 1.
        err() << "marbleweft-server " << command << ": " << error.what() << Qt::endl;
        return 2;
    } catch (const std::exception &error) {
        // Whatever else is thrown as a standard exception ends here with its message and status 1,
        // so the operator sees a line of text and not an aborted process.
        err() << "marbleweft-server " << command << ": " << error.what() << Qt::endl;
        return 1;
    }
}
