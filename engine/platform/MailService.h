#pragma once
// Sends mail. The run's service is SMTP through libcurl (SmtpMailService) unless a test puts its
// own in place. Called on the main thread; each send runs on its own worker thread.

#include "engine/platform/MailMessage.h"
#include "engine/platform/MailSend.h"

#include <memory>

namespace engine {

class MailService {
public:
    virtual ~MailService() = default;

    /// Starts sending; the returned send is polled until it is done.
    virtual std::shared_ptr<MailSend> Send(const MailServer& server, const MailMessage& message) = 0;

    /// The run's service: the one given to SetInstance, else an SMTP one made on first use.
    static MailService& Instance();
    /// Replaces the run's service (none puts the SMTP one back). Not owned.
    static void SetInstance(MailService* service);
};

} // namespace engine
