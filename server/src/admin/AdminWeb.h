#pragma once

#include "HttpServer.h"

#include <optional>

// The back office's page: one HTML page, its script, style sheet and icon
// font, served from the server's own resources (nothing from elsewhere).
// Every page address under /admin answers the same page, which draws the
// page named by its address. The old /dashboard addresses lead there.
namespace AdminWeb {

// The answer to a page or resource request; nothing for other paths.
std::optional<ServerResponse> answer(const ServerRequest &request);
// The security headers every back office answer carries.
void addSecurityHeaders(ServerResponse &response);

} // namespace AdminWeb
