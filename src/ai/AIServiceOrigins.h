#pragma once

#include <QString>

// The public API origins of the hosted AI services (scheme and host), used
// when a provider's configuration names no base address. Built in at compile
// time (MARBLEWEFT_*_API_ORIGIN); a test or a company proxy sets its own.
namespace AIServiceOrigins {

QString claude();
QString openai();
QString gemini();
QString mistral();
// The local Ollama server: plain HTTP on its standard port.
QString ollama();

} // namespace AIServiceOrigins
