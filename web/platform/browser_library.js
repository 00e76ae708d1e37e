// The browser's side of web/platform: storage, the cipher, fetch() and new tabs, called from the
// game's C++ (emscripten's JavaScript library form: each entry becomes a C function).

function zorvikCopyOut(bytes, pointerTo) {
  const buffer = _malloc(bytes.length > 0 ? bytes.length : 1);
  HEAPU8.set(bytes, buffer);
  HEAPU32[pointerTo >> 2] = buffer;
}

function zorvikTextOut(text) {
  const bytes = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(bytes);
  stringToUTF8(text, buffer, bytes);
  return buffer;
}

// The marker beside an integer's key, so that it reads back as an integer.
function zorvikIntKey(key) {
  return "\u0001int:" + key;
}

mergeInto(LibraryManager.library, {
  $zorvikCopyOut: zorvikCopyOut,
  $zorvikCopyOut__deps: ["malloc"],
  $zorvikTextOut: zorvikTextOut,
  $zorvikTextOut__deps: ["malloc"],
  $zorvikIntKey: zorvikIntKey,

  // Stored settings: localStorage under the game's own keys for a store on a file, a map of the
  // page for an in-memory store (and where there is no localStorage, as in node).
  zorvik_store_open: function (location) {
    const name = UTF8ToString(location);
    globalThis.zorvikStores = globalThis.zorvikStores || {};
    if (globalThis.zorvikStores[name]) return;
    const persistent = name.startsWith("file:") && typeof localStorage !== "undefined";
    if (persistent) {
      globalThis.zorvikStores[name] = {
        get: (k) => localStorage.getItem(k),
        set: (k, v) => localStorage.setItem(k, v),
        remove: (k) => localStorage.removeItem(k),
        keys: () => Object.keys(localStorage),
      };
    } else {
      const map = new Map();
      globalThis.zorvikStores[name] = {
        get: (k) => (map.has(k) ? map.get(k) : null),
        set: (k, v) => map.set(k, v),
        remove: (k) => map.delete(k),
        keys: () => Array.from(map.keys()),
      };
    }
  },

  zorvik_store_close: function (location) {
    const name = UTF8ToString(location);
    if (!name.startsWith("file:") && globalThis.zorvikStores) delete globalThis.zorvikStores[name];
  },

  // 0 absent, 1 text, 2 integer; the value's text (malloc'd) in *value when present.
  zorvik_store_get__deps: ["$zorvikTextOut", "$zorvikIntKey"],
  zorvik_store_get: function (location, key, value) {
    const store = globalThis.zorvikStores[UTF8ToString(location)];
    const k = UTF8ToString(key);
    const text = store.get(k);
    if (text === null) return 0;
    HEAPU32[value >> 2] = zorvikTextOut(text);
    return store.get(zorvikIntKey(k)) === null ? 1 : 2;
  },

  zorvik_store_set__deps: ["$zorvikIntKey"],
  zorvik_store_set: function (location, key, value, isInt) {
    try {
      const store = globalThis.zorvikStores[UTF8ToString(location)];
      const k = UTF8ToString(key);
      store.set(k, UTF8ToString(value));
      if (isInt) store.set(zorvikIntKey(k), "1");
      else store.remove(zorvikIntKey(k));
      return 1;
    } catch (e) {
      return 0; // the quota is full, or storage is switched off
    }
  },

  zorvik_store_remove__deps: ["$zorvikIntKey"],
  zorvik_store_remove: function (location, key) {
    const store = globalThis.zorvikStores[UTF8ToString(location)];
    const k = UTF8ToString(key);
    store.remove(k);
    store.remove(zorvikIntKey(k));
  },

  // The keys, sorted, one per line (keys hold no line break), malloc'd.
  zorvik_store_keys__deps: ["$zorvikTextOut", "$zorvikIntKey"],
  zorvik_store_keys: function (location) {
    const store = globalThis.zorvikStores[UTF8ToString(location)];
    const keys = store.keys().filter((k) => !k.startsWith(zorvikIntKey(""))).sort();
    return zorvikTextOut(keys.join("\n"));
  },

  // The cipher (globalThis.zorvikCipher, set up by web/cipher.mjs before the game starts).
  zorvik_cipher_ready: function () {
    return typeof globalThis.zorvikCipher === "object" && globalThis.zorvikCipher !== null ? 1 : 0;
  },

  // The result's length with its bytes (malloc'd) in *out, or -1 (bad padding, bad key).
  zorvik_cipher_run__deps: ["$zorvikCopyOut"],
  zorvik_cipher_run: function (encrypt, key, keyLength, data, length, out) {
    try {
      const k = HEAPU8.slice(key, key + keyLength);
      const d = HEAPU8.slice(data, data + length);
      const cipher = globalThis.zorvikCipher;
      const result = encrypt ? cipher.encrypt(k, d) : cipher.decrypt(k, d);
      zorvikCopyOut(result, out);
      return result.length;
    } catch (e) {
      return -1;
    }
  },

  zorvik_random_bytes: function (out, length) {
    const view = HEAPU8.subarray(out, out + length);
    for (let at = 0; at < length; at += 65536)
      globalThis.crypto.getRandomValues(view.subarray(at, Math.min(length, at + 65536)));
  },

  // Web requests: one fetch() each, whose answer waits here until the game's frame takes it.
  zorvik_fetch_start: function (method, url, headers, body, bodyLength, timeoutSeconds, maxBytes) {
    globalThis.zorvikFetches = globalThis.zorvikFetches || { next: 1, live: new Map() };
    const all = globalThis.zorvikFetches;
    const id = all.next++;
    const transfer = { done: false, status: 0, error: "", body: null, controller: new AbortController() };
    all.live.set(id, transfer);
    const headerList = new Headers();
    for (const line of UTF8ToString(headers).split("\n")) {
      const colon = line.indexOf(":");
      if (colon > 0) headerList.set(line.slice(0, colon), line.slice(colon + 1).trim());
    }
    const init = { method: UTF8ToString(method), headers: headerList, signal: transfer.controller.signal };
    if (init.method === "POST") init.body = HEAPU8.slice(body, body + bodyLength);
    let timer = null;
    if (timeoutSeconds > 0)
      timer = setTimeout(() => {
        transfer.timedOut = true;
        transfer.controller.abort();
      }, timeoutSeconds * 1000);
    fetch(UTF8ToString(url), init)
      .then(async (response) => {
        transfer.status = response.status;
        const bytes = new Uint8Array(await response.arrayBuffer());
        if (bytes.length > maxBytes) transfer.error = "the answer is longer than " + maxBytes + " bytes";
        else transfer.body = bytes;
      })
      .catch((e) => {
        transfer.error = transfer.timedOut ? "Timeout was reached" : String((e && e.message) || e);
      })
      .finally(() => {
        if (timer) clearTimeout(timer);
        transfer.done = true;
      });
    return id;
  },

  // 0 while in flight; 1 when done, with the status, the body (malloc'd; length -1 when no
  // answer came) and the error text (malloc'd).
  zorvik_fetch_take__deps: ["$zorvikCopyOut", "$zorvikTextOut"],
  zorvik_fetch_take: function (id, status, body, bodyLength, error) {
    const all = globalThis.zorvikFetches;
    const transfer = all && all.live.get(id);
    if (!transfer || !transfer.done) return 0;
    all.live.delete(id);
    HEAP32[status >> 2] = transfer.status;
    zorvikCopyOut(transfer.body || new Uint8Array(0), body);
    HEAP32[bodyLength >> 2] = transfer.body ? transfer.body.length : -1;
    HEAPU32[error >> 2] = zorvikTextOut(transfer.error);
    return 1;
  },

  zorvik_fetch_abort: function (id) {
    const all = globalThis.zorvikFetches;
    const transfer = all && all.live.get(id);
    if (!transfer) return;
    all.live.delete(id);
    transfer.controller.abort();
  },

  zorvik_open_tab: function (url) {
    if (typeof window === "undefined") return 0;
    return window.open(UTF8ToString(url), "_blank", "noopener") !== null ? 1 : 0;
  },
});
