#pragma once
// Mail through SMTP with libcurl. TLS is required: the exchange must switch to TLS with STARTTLS
// (or the send fails, never falling back to plain text), and the server's certificate and host
// name are checked. Connecting may take 10 s and the whole exchange 30 s. The transport's verbose
// output stays off and failures name only curl's general reason, so neither the account, the
// password, the addresses nor the text reach a log.

#include "engine/platform/MailService.h"

#include <string>

namespace engine {

class SmtpMailService : public MailService {
public:
    static constexpr long CONNECT_TIMEOUT_SECONDS = 10;
    static constexpr long TOTAL_TIMEOUT_SECONDS = 30;

    std::shared_ptr<MailSend> Send(const MailServer& server, const MailMessage& message) override;

    /// The message as it goes on the wire: headers, a blank line, the body in Base64; CRLF lines.
    static std::string Compose(const MailMessage& message);
    /// Sends at once on the calling thread; empty on success, else what went wrong.
    static std::string SendNow(const MailServer& server, const MailMessage& message,
                               const std::atomic<bool>& cancelled);
};

} // namespace engine
