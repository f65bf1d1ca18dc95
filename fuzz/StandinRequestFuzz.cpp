// A request as the stand-in's server hands it to its routing: a path, then form fields in the
// query-text form. Most inputs are signed by the rules, so that the operations behind the
// signature check are reached too.
#include <httplib.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "standin/StandinServer.h"

namespace {

StandinServer& server() {
    static StandinServer* standin = [] {
        auto* made = new StandinServer();
        std::string error;
        if (!made->open(error)) std::abort();
        // Delays would only stall the run.
        made->setDelayFunction([](double) {});
        return made;
    }();
    return *standin;
}

void sign(const StandinServer& standin, ServiceRequest& request, uint8_t how) {
    auto& fields = request.fields;
    if (how % 3 == 0) return;
    if (how % 3 == 1) {
        fields["sign"] = standin.signatures().challengeSign(request.field("imei"), request.method(),
                                                            request.field("timestamp"));
        return;
    }
    std::vector<std::string> values;
    if (const auto* names = SignatureCheck::ssoSignedFields(request.method()))
        for (const auto& name : *names) values.push_back(request.field(name));
    fields["appkey"] = standin.settings().ssoAppKey;
    fields["sign"] = standin.signatures().ssoSign(request.method(), values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t how = input.byte();
    ServiceRequest request;
    request.verb = how & 0x80 ? "GET" : "POST";
    request.path = input.text();
    httplib::Params params;
    httplib::detail::parse_query_text(std::string(input.rest()), params);
    for (const auto& [name, value] : params) request.fields.emplace(name, value);
    StandinServer& standin = server();
    sign(standin, request, how);
    ServiceReply reply = standin.answer(request);
    // The log would otherwise grow with every input until its window is full.
    standin.log().clear();
    if (reply.status < 100 || reply.status > 599) std::abort();
    return 0;
}
