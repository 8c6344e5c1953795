// The HTML parser on its own: arbitrary bytes as a whole page and as the
// content of the elements that change how the parser reads (tables, select,
// template, raw text, foreign content). Whatever the input, parsing must end
// without a crash, a leak or a slow run, and every page gets its <html>.

#include "extraction/html/Html.h"
#include "extraction/html/TreeBuilder.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Context
{
    const char *name;
    html::detail::Namespace ns;
};

constexpr Context contexts[] = {
    { "body", html::detail::Namespace::Html },
    { "td", html::detail::Namespace::Html },
    { "table", html::detail::Namespace::Html },
    { "tr", html::detail::Namespace::Html },
    { "select", html::detail::Namespace::Html },
    { "template", html::detail::Namespace::Html },
    { "textarea", html::detail::Namespace::Html },
    { "script", html::detail::Namespace::Html },
    { "style", html::detail::Namespace::Html },
    { "plaintext", html::detail::Namespace::Html },
    { "html", html::detail::Namespace::Html },
    { "frameset", html::detail::Namespace::Html },
    { "path", html::detail::Namespace::Svg },
    { "foreignObject", html::detail::Namespace::Svg },
    { "mi", html::detail::Namespace::MathMl },
    { "annotation-xml", html::detail::Namespace::MathMl },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto document = html::Document::parseUtf8(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (document->root().tagName() != u"html")
        std::abort();
    (void)document->root().text();

    // The tree dump walks every node the builder made, moved ones included;
    // it needs valid UTF-8, which parseUtf8 mends and this leaves alone.
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (size > 0 && bytes.isValidUtf8()) {
        const Context &context = contexts[data[0] % std::size(contexts)];
        html::detail::ParseOptions options;
        options.keepAllText = true;
        options.fragment = (data[0] & 0x80) != 0;
        options.contextName = context.name;
        options.contextNamespace = context.ns;
        (void)html::detail::dumpTree(std::string_view(bytes.data(), std::size_t(size)), options);
    }
    return 0;
}
