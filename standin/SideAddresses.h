#pragma once

#include "standin/ServiceReply.h"
#include "standin/ServiceRequest.h"
#include "standin/StandinState.h"

class StandinServer;

// Everything beside the challenge service and the single-sign-on endpoint: the points
// service, the activity list and page, the store lookup and page, and the pictures and videos
// that answers point at.
class SideAddresses {
  public:
    SideAddresses(StandinServer& server, StandinState& state);
    // Registers every address on the server; this object must outlive it.
    void install();

  private:
    ServiceReply pointsReport(const ServiceRequest& request);
    ServiceReply activities(const ServiceRequest& request);
    ServiceReply storeLookup(const ServiceRequest& request);
    ServiceReply storePage(const ServiceRequest& request);
    ServiceReply activityPage(const ServiceRequest& request);

    StandinServer& server_;
    StandinState& state_;
};
