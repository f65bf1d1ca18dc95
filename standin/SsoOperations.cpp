/*
 * Answers the single-sign-on methods from the pupils in the shared state. install() registers each
 * row of methods() under one path as Sso, so the server has checked the signature before a handler
 * runs. Handlers tell success or refusal by retCode, 0 or kRefused, and leave the HTTP status at
 * 200.
 */
#include "standin/SsoOperations.h"

#include <algorithm>

#include "standin/StandinPaths.h"
#include "standin/StandinServer.h"
#include "standin/WireValue.h"

SsoOperations::SsoOperations(StandinServer& server, StandinState& state)
    : server_(server), state_(state) {}

const std::vector<SsoOperations::Method>& SsoOperations::methods() {
    static const std::vector<Method> table = {
        {"token.sso", &SsoOperations::tokenCheck},
        {"user.app.getuserinfobymobile", &SsoOperations::accountsByMobile},
        {"user.app.sendaccpass", &SsoOperations::sendPassword},
        {"user.app.userreg", &SsoOperations::newAccount},
    };
    return table;
}

void SsoOperations::install() {
    // The lambda keeps a reference to the row, which outlives the loop because the table is
    // static.
    for (const auto& method : methods())
        server_.addMethod(
            StandinPaths::kSso, method.name,
            [this, &method](const ServiceRequest& request) {
                return (this->*method.handler)(request);
            },
            StandinServer::Kind::Sso);
}

ServiceReply SsoOperations::tokenCheck(const ServiceRequest& request) {
    bool accepted =
        state_.pupils().tokenAccepted(request.field("studycode"), request.field("token"));
    return ServiceReply::sso(accepted ? 0 : kRefused, json::array());
}

// The real endpoint writes this answer with single quotes; the account screens mend them.
ServiceReply SsoOperations::accountsByMobile(const ServiceRequest& request) {
    json accounts = json::array();
    // A pupil with a platform account gives two entries, that account and then the user id, and
    // any other pupil gives one. Two pupils of whom one has a platform account make three entries;
    // a number without pupils gives an empty list, still with retCode 0.
    for (const auto& pupil : state_.pupils().byMobile(request.field("mobile"))) {
        json name = WireValue::member(pupil.profile, "TRUENAME");
        if (!pupil.platformAccount.empty())
            accounts.push_back(
                {{"stuname", name}, {"studentid", pupil.platformAccount}, {"t", pupil.smsType}});
        accounts.push_back({{"stuname", name}, {"studentid", pupil.userId}, {"t", "2"}});
    }
    std::string body = Json::write(json{{"retCode", 0}, {"retObj", accounts}});
    // After this the body is no longer valid JSON, so it goes out through text() and not json().
    std::replace(body.begin(), body.end(), '"', '\'');
    return ServiceReply::text(body, "application/json; charset=utf-8");
}

ServiceReply SsoOperations::sendPassword(const ServiceRequest& request) {
    const std::string account = request.field("jxtcode");
    for (const auto& pupil : state_.pupils().byMobile(request.field("mobile"))) {
        // The account may be given in either form, but it must belong to a pupil found by this
        // mobile number.
        if (account != pupil.platformAccount && account != pupil.userId) continue;
        state_.pupils().addPasswordMessage(account);
        return ServiceReply::sso(0, json::array());
    }
    return ServiceReply::sso(kRefused, json::array());
}

ServiceReply SsoOperations::newAccount(const ServiceRequest& request) {
    const std::string mobile = request.field("mobile"), password = request.field("loginpwd");
    // Mobile and password are required; a missing grade or name is passed on as empty text.
    if (mobile.empty() || password.empty()) return ServiceReply::sso(kRefused, json::array());
    std::string account = state_.pupils().addPlatformAccount(mobile, request.field("gradecode"),
                                                             request.field("truename"), password);
    return ServiceReply::sso(0, json::array({{{"studycode", account}}}));
}
