#pragma once
// Where the feedback mail goes, from the settings file or the environment (BuildSettings): the
// SMTP server's host and port, the sender account and its password, the recipient mailbox and,
// for a private authority, the file of certificates to trust. The values are secrets and are never
// logged; a problem names the settings only.

#include "engine/platform/MailMessage.h"

#include <string>

namespace game {

class FeedbackMailSettings {
public:
    static constexpr const char* HOST_SETTING = "mailHost";
    static constexpr const char* HOST_VARIABLE = "HALLOWGRIT_MAIL_HOST";
    static constexpr const char* PORT_SETTING = "mailPort";
    static constexpr const char* PORT_VARIABLE = "HALLOWGRIT_MAIL_PORT";
    static constexpr const char* FROM_SETTING = "mailFrom";
    static constexpr const char* FROM_VARIABLE = "HALLOWGRIT_MAIL_FROM";
    static constexpr const char* PASSWORD_SETTING = "mailFromPassword";
    static constexpr const char* PASSWORD_VARIABLE = "HALLOWGRIT_MAIL_FROM_PWD";
    static constexpr const char* TO_SETTING = "mailTo";
    static constexpr const char* TO_VARIABLE = "HALLOWGRIT_MAIL_TO";
    static constexpr const char* CA_FILE_SETTING = "mailCaFile";
    static constexpr const char* CA_FILE_VARIABLE = "HALLOWGRIT_MAIL_CA_FILE";
    static constexpr int DEFAULT_PORT = 587;

    /// Reads the settings as they are now.
    static FeedbackMailSettings Load();

    /// The account is also the sender.
    engine::MailServer server;
    std::string recipient;
    /// Why no mail can be sent (the settings missing or unusable), or empty.
    std::string problem;
};

} // namespace game
