#pragma once

// The web engine's sandbox cannot start for the root user: the engine then
// ends the whole process at its first page. The program runs as root on
// servers and in CI, so there the sandbox is turned off, with a warning in
// the log; for every other user it stays on.
namespace WebEngineSandbox {

// Must run before the web engine starts (before the application object).
// True when the sandbox is off because the process runs as root.
bool applyRootRule();
// The same for a given effective user id (0 is root).
bool applyRootRule(unsigned effectiveUserId);

} // namespace WebEngineSandbox
