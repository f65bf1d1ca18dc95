#pragma once

#include <string>

#include "platform/foundation/Json.h"

// What the test screen hands the score screen it opens after scoring: the paper's ids, its
// title and the score record. The score screens are known to the test screen only by class
// name (InterfaceOwners); each takes the hand-over through this interface.
struct ScoreHandOver {
    std::string bmid;
    std::string psid;
    std::string seqid;
    std::string pid;
    std::string title;
    json record;

    struct Receiver {
        virtual ~Receiver() = default;
        virtual void takeScore(const ScoreHandOver& handOver) = 0;
    };
};
