#include "platform/HeadlessSession.h"

struct HeadlessSession::Impl {};

HeadlessSession::HeadlessSession() : m_impl(std::make_unique<Impl>()) {}

HeadlessSession::~HeadlessSession() = default;
