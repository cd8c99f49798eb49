// What a connected attempt's exchange comes to in the record, whatever the platform.
#include "attempt_record.h"

#include <gtest/gtest.h>

namespace pylo {
namespace {

TEST(AttemptRecord, AnExchangeCountsWhenItReadANonzeroStatusHoweverItEnded)
{
    const struct {
        const char* name;
        ExchangeEnding ending;
        std::int32_t status;
        const char* error;
    } cases[] = {
        {"closed after a status", ExchangeEnding::Closed, 503, ""},
        // The probe counts a server that falls silent, or is cut off at the deadline, after its
        // status line.
        {"silent after a status", ExchangeEnding::Silent, 200, ""},
        {"a status atoi reads as negative", ExchangeEnding::Closed, -7, ""},
        {"closed without a status", ExchangeEnding::Closed, 0, "no-status"},
        {"silent before any status", ExchangeEnding::Silent, 0, "too-slow"},
    };
    for (const auto& c : cases) {
        const AttemptRecord attempt = ExchangedAttempt(0.25, 1.5, c.ending, 0, c.status);
        EXPECT_TRUE(attempt.connected) << c.name;
        EXPECT_EQ(AttemptErrorText(attempt), c.error) << c.name;
        EXPECT_EQ(attempt.status, c.status) << c.name;
        EXPECT_EQ(attempt.connectMs, 0.25) << c.name;
        EXPECT_EQ(attempt.exchangeMs, 1.5) << c.name;
    }
}

}  // namespace
}  // namespace pylo
