// Every Qt test in this executable runs inside one headless GUI session.
#include <memory>

#include <gtest/gtest.h>

#include "HeadlessSession.h"

namespace {

class HeadlessEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_session = std::make_unique<HeadlessSession>(); }
    void TearDown() override { m_session.reset(); }

private:
    std::unique_ptr<HeadlessSession> m_session;
};

// Google Test owns registered environments.
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

}  // namespace
