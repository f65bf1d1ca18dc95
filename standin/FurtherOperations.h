#pragma once

#include <vector>

#include "standin/ServiceReply.h"
#include "standin/ServiceRequest.h"
#include "standin/StandinState.h"

class StandinServer;

// The learning platform's further operations under /mobservice/ (study, questions, albums,
// feeds, messages, friends, diaries, system and account). Each answers its seeded payload from
// the document "further", keyed by method; the server has logged the fields by then.
class FurtherOperations {
  public:
    FurtherOperations(StandinServer& server, StandinState& state);
    // Registers every operation on the server; this object must outlive it.
    void install();

    struct Operation {
        const char* script;
        const char* method;
        // Whether `token` must name a pupil by the stored token.
        bool storedToken;
    };
    static const std::vector<Operation>& operations();

  private:
    ServiceReply answer(const Operation& operation, const ServiceRequest& request) const;

    StandinServer& server_;
    StandinState& state_;
};
