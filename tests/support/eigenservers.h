#pragma once

#include <QtGlobal>

#include <gtest/gtest.h>

// A database suite that holds its server still. It would stall every other test on the shared
// servers, so it runs only where scripts/test-frozen-server.sh has started a private pair and
// says so; a server that no longer answers is given up on after 2 s.
template <class Basis> class OpEigenServers : public Basis
{
protected:
    OpEigenServers() { this->serverTimeoutSeconden = 2; }
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("ZELK_TEST_FREEZE_OK"))
            GTEST_SKIP() << "needs its own servers: scripts/test-frozen-server.sh";
        Basis::SetUp();
    }
    void TearDown() override
    {
        if (!::testing::Test::IsSkipped())
            Basis::TearDown();
    }
};
