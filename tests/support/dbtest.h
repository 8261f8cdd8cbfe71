#pragma once

#include "support/scratchdatabase.h"

#include <gtest/gtest.h>

#include <memory>

// Base of every database test: each test gets its own scratch database on the server kind it is
// instantiated for. Instantiate a suite on both kinds with ZELK_ON_BOTH_SERVERS(Suite).
class DatabaseTest : public ::testing::TestWithParam<ServerKind>
{
protected:
    void SetUp() override
    {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        ASSERT_TRUE(scratch->ok()) << scratch->error().toStdString();
    }
    void TearDown() override { scratch.reset(); }

    std::unique_ptr<ScratchDatabase> scratch;
};

#define ZELK_ON_BOTH_SERVERS(Suite)                                                                \
    INSTANTIATE_TEST_SUITE_P(Servers, Suite,                                                       \
                             ::testing::Values(ServerKind::MariaDB, ServerKind::Firebird),         \
                             [](const ::testing::TestParamInfo<ServerKind> &info) {                \
                                 return serverKindName(info.param).toStdString();                  \
                             })

inline void PrintTo(ServerKind kind, std::ostream *os) { *os << serverKindName(kind).toStdString(); }
