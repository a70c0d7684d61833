/*
 * Keeps one mail service choice per engine: Instance answers with the service that was set, or
 * else builds an SMTP one and reuses it.
 */
#include "engine/platform/MailService.h"

#include "engine/core/Engine.h"
#include "engine/platform/SmtpMailService.h"

namespace engine {

namespace {
struct MailServiceSlot {
    MailService* given = nullptr;
    // Stays built while another service is set, so setting null brings the same object back.
    std::unique_ptr<SmtpMailService> smtp;
};
} // namespace

MailService& MailService::Instance() {
    auto& slot = Engine::Current().Local<MailServiceSlot>();
    if (slot.given != nullptr)
        return *slot.given;
    if (!slot.smtp)
        slot.smtp = std::make_unique<SmtpMailService>();
    return *slot.smtp;
}

void MailService::SetInstance(MailService* service) {
    Engine::Current().Local<MailServiceSlot>().given = service;
}

} // namespace engine
