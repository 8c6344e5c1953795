#pragma once

#include <QSet>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Work in progress kept on disk for each signed-in user, in a folder of that
// user's own that only the owner of the account may open: one small JSON
// document, rewritten whole and atomically (temporary file, then rename),
// and large texts (pictures as Base64) each in a file named after its
// content. A large text is written once, however often the document that
// refers to it changes, so an edit costs a rewrite of the small document
// only.
class DraftStore
{
public:
    enum class ReadFailure { Missing, Unreadable, Malformed };

    // Large texts are written in pieces of this size, with the event loop
    // running between them.
    static constexpr qsizetype writeChunkBytes = 1024 * 1024;
    // A document larger than this is not read back (the pictures live
    // elsewhere; a document this size is no draft of ours).
    static constexpr qint64 maxDocumentBytes = 16 * 1024 * 1024;

    // `root` holds one folder per user; made on the first write.
    explicit DraftStore(QString root);
    // The program's data location, folder "drafts".
    static QString defaultRoot();

    // The content name of `text`: 32 hexadecimal digits.
    static QString contentKey(std::string_view text);
    // The same name taken piece by piece, for a text too large to hash in one
    // turn of the event loop.
    class ContentKeyHasher
    {
    public:
        ContentKeyHasher();
        ~ContentKeyHasher();
        ContentKeyHasher(const ContentKeyHasher &) = delete;
        ContentKeyHasher &operator=(const ContentKeyHasher &) = delete;
        void add(const char *data, size_t length);
        QString key() const;

    private:
        struct State;
        std::unique_ptr<State> m_state;
    };

    std::variant<nlohmann::ordered_json, ReadFailure> readDocument(const QString &user) const;
    bool writeDocument(const QString &user, const nlohmann::ordered_json &document);
    // Removes the user's document and large texts.
    void removeAll(const QString &user);

    bool hasText(const QString &user, const QString &key) const;
    // Writes `text` under its content name in one go (for a write that must be
    // done before the program goes on, such as at quit).
    bool writeText(const QString &user, const std::string &text);
    // A large text written piece by piece (the caller lets the event loop
    // run between pieces, so a picture of many megabytes never holds the
    // window); it appears under its name only when committed.
    class TextWriter
    {
    public:
        virtual ~TextWriter() = default;
        virtual bool write(const char *data, qint64 length) = 0;
        virtual bool commit() = 0;
    };
    // Null when the user's folder cannot be made.
    std::unique_ptr<TextWriter> startText(const QString &user, const QString &key);
    // The text stored under `key`, or nothing when it is missing or its
    // content no longer matches its name.
    std::optional<std::string> readText(const QString &user, const QString &key) const;
    // Removes the user's large texts that `keep` does not name.
    void removeTextsExcept(const QString &user, const QSet<QString> &keep);

    QString userFolder(const QString &user) const;
    QString documentPath(const QString &user) const;

private:
    bool ensureUserFolder(const QString &user) const;
    QString textPath(const QString &user, const QString &key) const;

    QString m_root;
    // Users whose folders were made in this run: made and locked once, not
    // at every write.
    mutable QSet<QString> m_readyUsers;
};
