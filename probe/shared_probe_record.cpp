#include "shared_probe_record.h"

namespace pylo {

void SharedProbeRecord::Publish(const ProbeRecord& record)
{
    const std::lock_guard lock(mutex_);
    record_ = record;
    ++publications_;
}

SharedProbeRecord::Copy SharedProbeRecord::Snapshot() const
{
    const std::lock_guard lock(mutex_);
    return {record_, publications_};
}

}  // namespace pylo
