/*
 * Declares the C-linkage calls through which the engine's storage, cipher, random bytes, HTTP and
 * new-tab code reach the page.
 */
#pragma once

#include <cstdint>

// The functions of web/platform/browser_library.js, the browser's side of the platform.
extern "C" {
void zorvik_store_open(const char* location);
void zorvik_store_close(const char* location);
// The result is 0 for no value, 1 for text and 2 for an integer, also handed over as text; the
// caller frees *value.
int zorvik_store_get(const char* location, const char* key, char** value);
int zorvik_store_set(const char* location, const char* key, const char* value, int isInt);
void zorvik_store_remove(const char* location, const char* key);
char* zorvik_store_keys(const char* location);

int zorvik_cipher_ready();
// A negative result means failure; otherwise it is the byte count of *out, which the caller frees.
int zorvik_cipher_run(int encrypt, const char* key, int keyLength, const char* data, int length,
                      char** out);
void zorvik_random_bytes(unsigned char* out, int length);

int zorvik_fetch_start(const char* method, const char* url, const char* headers, const char* body,
                       int bodyLength, int timeoutSeconds, int maxBytes);
int zorvik_fetch_take(int id, int* status, char** body, int* bodyLength, char** error);
void zorvik_fetch_abort(int id);

int zorvik_open_tab(const char* url);
}
