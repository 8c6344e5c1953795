/*
 * Turns the build's origin macros into strings. Each macro must expand to a string literal, since
 * QStringLiteral accepts nothing else.
 */
#include "ai/AIServiceOrigins.h"

namespace AIServiceOrigins {

QString claude()
{
    return QStringLiteral(MARBLEWEFT_CLAUDE_API_ORIGIN);
}

QString openai()
{
    return QStringLiteral(MARBLEWEFT_OPENAI_API_ORIGIN);
}

QString gemini()
{
    return QStringLiteral(MARBLEWEFT_GEMINI_API_ORIGIN);
}

QString mistral()
{
    return QStringLiteral(MARBLEWEFT_MISTRAL_API_ORIGIN);
}

QString ollama()
{
    return QStringLiteral(MARBLEWEFT_OLLAMA_ORIGIN);
}

} // namespace AIServiceOrigins
