// The save and server cipher for the game in the browser and in node: AES in ECB mode with
// PKCS#7 padding, from a maintained, audited library, as the game's C++ side expects it
// (web/platform/aes_ecb.cpp).
import { ecb } from "@noble/ciphers/aes.js";

export function installCipher(target = globalThis) {
  target.zorvikCipher = {
    encrypt: (key, data) => ecb(key).encrypt(data),
    decrypt: (key, data) => ecb(key).decrypt(data),
  };
}
