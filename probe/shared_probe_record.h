// A probe's record handed from the probing thread to another one: the probe's observer publishes
// the record after each attempt, and the reader takes a copy whenever it is told of one. The lock
// is held only while a copy is made, never while the probe waits on the network.
#pragma once

#include <cstdint>
#include <mutex>

#include "attempt_record.h"

namespace pylo {

class SharedProbeRecord {
public:
    // Replaces the shared record with `record` (from the probe's thread).
    void Publish(const ProbeRecord& record);
    // A copy of the record as last published, and how many times it had been.
    struct Copy {
        ProbeRecord record;
        std::uint64_t publications = 0;
    };
    Copy Snapshot() const;

private:
    mutable std::mutex m_mutex;
    ProbeRecord m_record;
    std::uint64_t m_publications = 0;
};

}  // namespace pylo
