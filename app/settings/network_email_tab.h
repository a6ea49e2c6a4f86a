// The e-mail tab: the second tab of the advanced network frame. The mail
// account of event e-mails: SMTP server, port and SSL, the optional
// authentication, the sender, three receivers edited one at a time, the
// picture attachment, and a test mail.
#pragma once

#include "backend/records_network.h"
#include "mg_types.h"

enum EmailTabId {
    EMAIL_APPLY = 4098,
    EMAIL_AUTH = 20347,
    EMAIL_USER = 20348,
    EMAIL_PASSWD = 20349,
    EMAIL_SERVER = 20350,
    EMAIL_PORT = 20351,
    EMAIL_SSL = 20353,
    EMAIL_SENDUSER = 20354,
    EMAIL_SENDADDR = 20355,
    EMAIL_RECSELECT = 20356,
    EMAIL_RECUSER = 20357,
    EMAIL_RECADDR = 20358,
    EMAIL_ATTACH = 20359,
    EMAIL_TEST = 20360,
    EMAIL_INTERVAL = 20361,
};

// What the device answers for a refused store.
enum EmailStoreCode {
    EMAIL_BAD_SENDER = 0x2000e7,
    EMAIL_BAD_RECEIVER = 0x2000e8,
    EMAIL_BAD_PORT = 0x2000e9,
};

// The tab's copy of the record, read at each show; the three receivers as
// edited (kept until the next show), and the one the boxes show.
extern EmailCfg g_email_cfg;
extern EmailReceiver g_email_receivers[3];
extern int g_email_receiver_index;

struct SheetDef;
extern const SheetDef g_netset_email_sheet;
LRESULT gui_systemmanagewin_netset_email_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
