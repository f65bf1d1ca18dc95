#pragma once

#include <vector>

#include "standin/ServiceReply.h"
#include "standin/ServiceRequest.h"
#include "standin/StandinState.h"

class StandinServer;

// The single-sign-on endpoint: the login-status check and the account methods.
class SsoOperations {
  public:
    SsoOperations(StandinServer& server, StandinState& state);
    // Registers every method on the server; this object must outlive it.
    void install();

    static constexpr int kRefused = 1;

  private:
    using Handler = ServiceReply (SsoOperations::*)(const ServiceRequest&);
    struct Method {
        const char* name;
        Handler handler;
    };
    static const std::vector<Method>& methods();

    ServiceReply tokenCheck(const ServiceRequest& request);
    ServiceReply accountsByMobile(const ServiceRequest& request);
    ServiceReply sendPassword(const ServiceRequest& request);
    ServiceReply newAccount(const ServiceRequest& request);

    StandinServer& server_;
    StandinState& state_;
};
