/*
 * Runs one event's delivery inside a try block and turns anything thrown into a false result, once
 * a shared routine has reported it.
 */
#include "app/lastresort.h"

#include "workspace/services/errormessages.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace stelvane {

namespace {

void report(const Workspace* ws, Prompts* prompts, const std::exception& e) {
    std::fprintf(stderr, "stelvane: %s\n", e.what());
    if (!prompts) return;
    if (ws)
        prompts->ShowMessageOk(ErrorMessage(ws->language, e));
    else
        prompts->plainMessage(e.what());
}

} // namespace

bool DeliverGuarded(const std::function<bool()>& deliver, Prompts* prompts, const Workspace* ws) {
    try {
        return deliver();
    } catch (const std::exception& e) {
        report(ws, prompts, e);
    } catch (...) {
        // A thrown value that is no std::exception has no message to read, so a runtime_error
        // stands in and takes the same path.
        report(ws, prompts,
               std::runtime_error(ws ? ws->language.text(Text::UnknownError) : "Unknown error"));
    }
    return false;
}

} // namespace stelvane
