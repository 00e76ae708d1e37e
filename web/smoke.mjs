// Runs the browser build's headless check in node: the real game boots from the embedded
// content, plays, saves through the page's storage and cipher, and prints its JSON line.
import { installCipher } from "./cipher.mjs";
import { createRequire } from "node:module";
import path from "node:path";

installCipher();
const program = path.resolve(process.argv[2] || "build-web/zorvik-web-smoke.js");
createRequire(import.meta.url)(program);
