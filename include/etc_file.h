// Etc configuration files: sections in brackets holding key=value lines.
// Files are read into memory as an EtcHandle, or read key by key straight
// from the file by path; single keys and whole sections are written back
// through a temporary file beside the original, which is renamed over it.
#pragma once

#include <cstdint>
#include <cstdio>

// Result codes of the etc functions.
#define ETC_OK 0
#define ETC_FILENOTFOUND -1  // cannot open for reading; null handle or value buffer
#define ETC_SECTIONNOTFOUND -2
#define ETC_KEYNOTFOUND -3
#define ETC_TMPFILEFAILED -4
#define ETC_FILEIOFAILED -5
#define ETC_INTCONV -6  // integer value out of range (the clamped value is still stored)
#define ETC_INVALIDOBJ -7
#define ETC_READONLYOBJ -8

// One section: a key capacity of 0 or less marks it read-only; a null name
// marks an empty slot left by RemoveSectionInEtc.
struct EtcSection {
    int32_t keyCapacity;
    int32_t keyCount;
    char* name;
    char** keys;
    char** values;
};

// A file held in memory: a section capacity of 0 or less marks it read-only.
struct EtcHandle {
    int32_t sectionCapacity;
    int32_t sectionCount;
    EtcSection* sections;
};

// What FindSectionInEtc gives for a read-only handle when asked to create.
#define ETC_READONLY_SECTION (reinterpret_cast<EtcSection*>(static_cast<intptr_t>(ETC_READONLYOBJ)))

// The screen configuration files, chosen at start-up, and the main one while
// it is held in memory (start-up only; hAuxMgEtc is never loaded).
#define ETC_PATH_MAX 1024
extern char ETCFILEPATH[ETC_PATH_MAX];
extern char AUXSETCFILEPATH[ETC_PATH_MAX];
extern EtcHandle* hMgEtc;
extern EtcHandle* hAuxMgEtc;
extern int g_LangSwitchState;

// ---- in memory ----------------------------------------------------------
// A null path gives an empty, writable handle; null when the file cannot be
// read or memory runs out.
EtcHandle* LoadEtcFile(const char* path);
int UnloadEtcFile(EtcHandle* etc);
// length > 0 reads the value (terminated, cut to length - 1 characters);
// length <= 0 sets the key to the string in buffer, creating what is missing.
int GetValueFromEtc(EtcHandle* etc, const char* section, const char* key, char* buffer,
                    int length);
int GetIntValueFromEtc(EtcHandle* etc, const char* section, const char* key, int* value);
int SaveEtcToFile(EtcHandle* etc, const char* path);
EtcSection* FindSectionInEtc(EtcHandle* etc, const char* section, int create);
int GetValueFromEtcSec(EtcSection* section, const char* key, char* buffer, int length);
int GetIntValueFromEtcSec(EtcSection* section, const char* key, int* value);
int SetValueToEtcSec(EtcSection* section, const char* key, const char* value);
int RemoveSectionInEtc(EtcHandle* etc, const char* section);

// ---- by path ------------------------------------------------------------
// A null section reads the keys before the first section header.
int GetValueFromEtcFile(const char* path, const char* section, const char* key, char* buffer,
                        int length);
int GetIntValueFromEtcFile(const char* path, const char* section, const char* key, int* value);
// Writers never leave a truncated file: the new text goes to the temporary
// file ".tmp_etc.NAME" beside the file NAME, which replaces the original only
// when whole. Writers of one file take turns under an advisory lock on that
// temporary file, across threads and processes, so none loses another's
// update; one killed half-way leaves that one file, which the next reuses.
int SetValueToEtcFile(const char* path, const char* section, const char* key, const char* value);
int RemoveSectionInEtcFile(const char* path, const char* section);

// ---- the main configuration ---------------------------------------------
// Read from hMgEtc while it is loaded, otherwise from the file ETCFILEPATH.
int GetMgEtcValue(const char* section, const char* key, char* buffer, int length);
int GetMgEtcIntValue(const char* section, const char* key, int* value);
// Chooses ETCFILEPATH and AUXSETCFILEPATH; 1 when the main file answers.
int ChooseEtcFiles(void);
// Start-up, once the files are chosen: loads the main configuration into
// hMgEtc unless both handles are loaded; 1 on success, 0 when hMgEtc stays
// null or either configuration holds a NUL byte (the start-up cause says
// which file, line or key failed). LoadEtcFile refuses a file with a NUL.
int LoadMgEtc(void);
// Chooses the files again and loads ETCFILEPATH unless both handles are loaded;
// 1 when hMgEtc is then loaded.
int ReloadMgEtc(void);
// Unloads and clears both handles; the last unload's result or 0.
int UnloadMgEtcFiles(void);
void SetLangSwitchState(int flag);
// Section "menuinfo", key "language" (either case): switches the interface
// language to value (system fonts and control captions reloaded; the
// language-switch flag is left set for the caller to clear); 0, or -1 when
// the captions cannot be reloaded. Any other setting: 0 and nothing done.
int SetValueToMgEtc(const char* section, const char* key, const char* value);
