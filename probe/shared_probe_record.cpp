/*
 * Passes whole copies between threads under one mutex, so a snapshot's record and count always
 * belong together.
 */
#include "shared_probe_record.h"

namespace pylo {

void SharedProbeRecord::Publish(const ProbeRecord& record)
{
    const std::lock_guard lock(m_mutex);
    m_record = record;
    ++m_publications;
}

SharedProbeRecord::Copy SharedProbeRecord::Snapshot() const
{
    const std::lock_guard lock(m_mutex);
    return {m_record, m_publications};
}

}  // namespace pylo
