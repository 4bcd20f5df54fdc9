#include "app/lastresort.h"

#include "workspace/prompts.h"

#include <cstdio>
#include <exception>

namespace stelvane {

namespace {

void report(Prompts* prompts, const char* what) {
    std::fprintf(stderr, "stelvane: %s\n", what);
    if (prompts) prompts->plainMessage(what);
}

} // namespace

bool DeliverGuarded(const std::function<bool()>& deliver, Prompts* prompts) {
    try {
        return deliver();
    } catch (const std::exception& e) {
        report(prompts, e.what());
    } catch (...) {
        report(prompts, "Unknown error");
    }
    return false;
}

} // namespace stelvane
