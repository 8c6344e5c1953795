// The back office in a real browser: Debian's chromium driven by
// playwright-core, against a real marbleweft-server on 127.0.0.1. What the
// administrator does on the pages is checked through the program's own
// endpoints. Also writes screenshots of every page (light and dark, English
// and German) into the gallery folder.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, rmSync } from "node:fs";
import { fileURLToPath } from "node:url";
import vm from "node:vm";
import { createHmac } from "node:crypto";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const serverBinary = process.env.MARBLEWEFT_SERVER_BINARY;
const galleryDir = process.env.MARBLEWEFT_BACKOFFICE_GALLERY;
const browserPath = process.env.MARBLEWEFT_CHROMIUM || "/usr/bin/chromium";
const adminEmail = "boss@example.com";
const password = "correct horse 1";
const pagesToShow = [
  ["overview", "Overview"], ["users", "Users"], ["crm", "CRM"], ["ai", "AI providers"],
  ["schema", "Field schema"], ["price-rules", "Price rules"], ["learned-sources", "Learned sources"],
  ["catalogue", "Catalogue"], ["support", "Support"], ["version", "Version"],
];

let server;
let dataDir;
let origin;
let browser;
let adminToken;
const quick = 5000; // every wait; a page that works answers in well under a second

function startServer() {
  dataDir = mkdtempSync(path.join(tmpdir(), "mw-backoffice-"));
  server = spawn(serverBinary, ["serve", "--listen", "127.0.0.1:0", "--data-dir", dataDir],
    { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => reject(new Error("the server did not start: " + seen)), 15000);
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const match = seen.match(/listening on (http:\/\/127\.0\.0\.1:\d+)/);
      if (match) {
        clearTimeout(timer);
        resolve(match[1]);
      }
    });
    server.on("exit", (code) => reject(new Error("the server stopped: " + code)));
  });
}

// The program's side: JSON with its bearer token.
async function programCall(method, route, body, token) {
  const response = await fetch(origin + route, {
    method,
    headers: { "Content-Type": "application/json", ...(token ? { Authorization: "Bearer " + token } : {}) },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { status: response.status, body: await response.json().catch(() => ({})) };
}

// An authenticator's code (RFC 6238: SHA-1, 6 digits, 30 s) for a Base32 secret.
function authenticatorCode(base32, atSeconds) {
  const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
  let bits = "";
  for (const c of base32.replace(/=+$/, "").toUpperCase()) bits += alphabet.indexOf(c).toString(2).padStart(5, "0");
  const key = Buffer.from(bits.match(/.{8}/g).map((b) => parseInt(b, 2)));
  const counter = Buffer.alloc(8);
  counter.writeBigUInt64BE(BigInt(Math.floor(atSeconds / 30)));
  const mac = createHmac("sha1", key).update(counter).digest();
  const offset = mac[mac.length - 1] & 0xf;
  return String((mac.readUInt32BE(offset) & 0x7fffffff) % 1000000).padStart(6, "0");
}

async function signIn(page, email) {
  await page.goto(origin + "/admin/overview");
  await page.getByLabel("Email", { exact: true }).fill(email);
  await page.getByLabel("Password", { exact: true }).fill(password);
  await page.getByRole("button", { name: "Sign in" }).click();
}

before(async () => {
  assert.ok(serverBinary, "MARBLEWEFT_SERVER_BINARY names the server to test");
  origin = await startServer();
  const registered = await programCall("POST", "/api/auth/register",
    { email: adminEmail, password, name: "Bea Boss", consent: { analytics: false, marketing: false } });
  assert.equal(registered.status, 201);
  adminToken = registered.body.accessToken;
  browser = await chromium.launch({ executablePath: browserPath, args: ["--no-sandbox"] });
});

after(async () => {
  await browser?.close();
  server?.kill("SIGTERM");
  if (dataDir) rmSync(dataDir, { recursive: true, force: true });
});

test("an administrator runs the company from the back office", async () => {
  const context = await browser.newContext({ locale: "en-GB", viewport: { width: 1280, height: 800 } });
  context.setDefaultTimeout(quick);
  const page = await context.newPage();
  const scriptErrors = [];
  page.on("pageerror", (error) => scriptErrors.push(error.message));
  await signIn(page, adminEmail);
  await page.getByRole("link", { name: "Overview" }).waitFor();
  const cookies = await context.cookies();
  const session = cookies.find((cookie) => cookie.name === "mw_admin");
  assert.ok(session.httpOnly);
  assert.equal(session.sameSite, "Strict");
  assert.equal(session.path, "/");

  // Invite
  await page.getByRole("link", { name: "Users" }).click();
  await page.getByRole("button", { name: "Invite" }).click();
  await page.getByLabel("Email", { exact: true }).fill("newcomer@example.com");
  await page.getByLabel("Role", { exact: true }).selectOption("user");
  await page.getByRole("button", { name: "Create invitation" }).click();
  const code = (await page.getByTestId("invitation-code").textContent()).trim();
  assert.match(code, /^[A-Z0-9]{4}-[A-Z0-9]{4}-[A-Z0-9]{4}-[A-Z0-9]{4}$/);
  const newcomer = await programCall("POST", "/api/auth/register", { email: "newcomer@example.com",
    password, invitationCode: code, consent: { analytics: false, marketing: false } });
  assert.equal(newcomer.status, 201, JSON.stringify(newcomer.body));

  // CRM
  await page.getByRole("link", { name: "CRM" }).click();
  await page.getByLabel("Odoo", { exact: true }).check();
  await page.getByLabel("Odoo address", { exact: true }).fill("https://odoo.example.com");
  await page.getByLabel("Database", { exact: true }).fill("prod");
  await page.getByRole("button", { name: "Save" }).click();
  await page.getByText("Saved.").waitFor();
  const connection = await programCall("GET", "/api/config/crm/connection-info", undefined, adminToken);
  assert.equal(connection.body.data.connectionInfo.crmType, "odoo");
  assert.equal(connection.body.data.connectionInfo.dbName, "prod");
  await page.getByRole("button", { name: "Test connection" }).click();
  await page.getByText("no Odoo login and API key").waitFor();

  // AI provider
  await page.getByRole("link", { name: "AI providers" }).click();
  await page.getByRole("button", { name: "Add provider" }).click();
  await page.getByLabel("ID", { exact: true }).fill("claude-main");
  await page.getByLabel("Model", { exact: true }).fill("claude-test-model");
  await page.getByLabel("API key", { exact: true }).fill("sk-browser-test");
  await page.getByRole("button", { name: "Save provider" }).click();
  await page.getByRole("cell", { name: "claude-test-model" }).waitFor();
  const ai = await programCall("GET", "/api/config/ai", undefined, adminToken);
  const provider = ai.body.data.providers.find((p) => p.id === "claude-main");
  assert.equal(provider.model, "claude-test-model");
  // The program gets no key: its calls go through the server's relay.
  assert.equal(ai.body.data.relay, true);
  assert.equal(provider.apiKey, undefined);
  assert.ok(!(await page.content()).includes("sk-browser-test"), "a key is never shown again");

  // Field schema: the program's default form changes
  await page.getByRole("link", { name: "Field schema" }).click();
  await page.getByLabel("Label EN — name", { exact: true }).fill("Product title");
  await page.getByRole("button", { name: "Save" }).click();
  await page.getByText("Saved.").waitFor();
  const fields = await programCall("GET", "/api/config/fields", undefined, adminToken);
  const nameField = fields.body.data.fieldSchema.fields.find((f) => f.name === "name");
  assert.equal(nameField.labels.en, "Product title");
  // The server says exactly what is wrong, in the command line's words
  await page.getByLabel("Field name — name", { exact: true }).fill("");
  await page.getByRole("button", { name: "Save" }).click();
  await page.getByText('The schema is not usable: every field needs a text "name".').waitFor();

  // Price rules: the program's configuration carries them
  await page.getByRole("link", { name: "Price rules" }).click();
  await page.getByText("No price rules are set").waitFor();
  await page.getByLabel("Target currency", { exact: true }).fill("chf");
  await page.getByRole("button", { name: "Add rate" }).click();
  await page.keyboard.type("eur"); // the new rate's currency has the focus
  await page.getByLabel("Rate 1 in CHF", { exact: true }).fill("0.95");
  await page.getByRole("button", { name: "Add range" }).click();
  await page.getByLabel("To, range 1", { exact: true }).fill("100");
  await page.getByLabel("Percent, range 1", { exact: true }).fill("20");
  await page.getByRole("button", { name: "Add range" }).click();
  await page.getByLabel("Fixed amount, range 2", { exact: true }).fill("10");
  await page.getByLabel("Rounding", { exact: true }).selectOption("0.99");
  await page.getByLabel("Keep the shop’s list price as the compare-at price", { exact: true }).check();
  await page.getByRole("button", { name: "Save", exact: true }).click();
  await page.getByText("Saved. The program uses the rules").waitFor();
  const configured = async () => (await programCall("GET", "/api/config/fields", undefined, adminToken)).body.data.priceRules;
  const rules = await configured();
  assert.equal(rules.targetCurrency, "CHF");
  assert.deepEqual(rules.rates.map((r) => [r.currency, r.rate]), [["EUR", 0.95]]);
  assert.match(rules.rates[0].date, /^\d{4}-\d{2}-\d{2}$/);
  assert.deepEqual(rules.markups, [{ from: 0, to: 100, percent: 20, fixed: 0 }, { from: 100, percent: 0, fixed: 10 }]);
  assert.equal(rules.rounding, "0.99");
  assert.equal(rules.listPriceAsCompareAt, true);
  // A range inside the one before: refused in the command line's words, nothing changed
  await page.getByLabel("From, range 2", { exact: true }).fill("50");
  await page.getByRole("button", { name: "Save", exact: true }).click();
  await page.getByText("The price rules were not changed: Markup 2 overlaps the one before").waitFor();
  assert.deepEqual(await configured(), rules);
  await page.getByLabel("From, range 2", { exact: true }).fill("100");

  // Learned sources: what the program learned, forgotten from the page
  for (const [host, field, where] of [["www.lampshop.example", "price", "span.price-now"], ["lampshop.example", "brand", "a.maker"]]) {
    const learned = await programCall("POST", "/api/learned-sources",
      { host, field, kind: "element", path: where, attribute: "" }, adminToken);
    assert.equal(learned.status, 201, JSON.stringify(learned.body));
  }
  await page.getByRole("link", { name: "Learned sources" }).click();
  await page.getByLabel("Shop", { exact: true }).fill("LampShop.example");
  await page.getByRole("button", { name: "Show", exact: true }).click();
  await page.getByRole("cell", { name: "span.price-now" }).waitFor();
  await page.getByRole("button", { name: "Remove Price of lampshop.example", exact: true }).click();
  await page.getByText("Price of lampshop.example is forgotten.").waitFor();
  assert.equal(await page.getByRole("cell", { name: "span.price-now" }).count(), 0);
  await page.getByRole("cell", { name: "a.maker" }).waitFor();
  const left = await programCall("GET", "/api/learned-sources?host=lampshop.example", undefined, adminToken);
  assert.deepEqual(left.body.data.map((source) => source.field), ["brand"]);

  // Catalogue: a product created through the API, found by reference and by its source address
  const product = await programCall("POST", "/api/products",
    { name: "Walnut side table", default_code: "WST-77", list_price: 89,
      sourceUrl: "https://furniture.example/p/walnut_side-table" }, adminToken);
  assert.equal(product.status, 201);
  await page.getByRole("link", { name: "Catalogue" }).click();
  await page.getByLabel("Search", { exact: true }).fill("wst-77");
  await page.getByRole("button", { name: "Find" }).click();
  await page.getByRole("cell", { name: "Walnut side table" }).waitFor();
  await page.getByLabel("Search", { exact: true }).fill("furniture.example/p/walnut_side");
  await page.getByRole("button", { name: "Find" }).click();
  const source = page.getByRole("link", { name: "https://furniture.example/p/walnut_side-table" });
  await source.waitFor();
  assert.equal(await source.getAttribute("rel"), "noopener noreferrer");

  // Support: the answer reaches the program's ticket endpoint
  const ticket = await programCall("POST", "/api/support/tickets", { category: "technical", priority: "medium",
    subject: "Import stops", message: "The table does not save.", source: "desktop" }, newcomer.body.accessToken);
  assert.equal(ticket.status, 201);
  await page.getByRole("link", { name: "Support" }).click();
  await page.getByRole("link", { name: ticket.body.ticket.ticketNumber }).click();
  await page.getByLabel("Reply", { exact: true }).fill("Please try again now.");
  await page.getByRole("button", { name: "Send reply" }).click();
  await page.getByText("Reply sent.").waitFor();
  const seen = await programCall("GET", "/api/support/tickets/" + ticket.body.ticket.id, undefined, newcomer.body.accessToken);
  const last = seen.body.ticket.messages.at(-1);
  assert.equal(last.content, "Please try again now.");
  assert.equal(last.isStaff, true);

  // A change without the CSRF token is refused, even from the page itself
  const forged = await page.evaluate(async () => {
    const response = await fetch("/api/admin/schema", { method: "DELETE" });
    return response.status;
  });
  assert.equal(forged, 403);
  // A sign-in as a form on another site could send it (text, not JSON): refused.
  const formSignIn = await page.evaluate(async (body) =>
    (await fetch("/api/admin/session", { method: "POST", body })).status,
  JSON.stringify({ email: adminEmail, password }));
  assert.equal(formSignIn, 415);

  // Sign out ends the session on the server too
  await page.getByRole("button", { name: "Sign out" }).click();
  await page.getByRole("button", { name: "Sign in" }).waitFor();
  const after = await page.evaluate(async () => (await fetch("/api/admin/session")).status);
  assert.equal(after, 401);
  assert.deepEqual(scriptErrors, []);
  await context.close();
});

test("an administrator with two-factor sign-in gives the authentication code", async () => {
  const context = await browser.newContext({ locale: "en-GB" });
  context.setDefaultTimeout(quick);
  // A second administrator, registered through an invitation made in the back office's API.
  const admin = await context.request.post(origin + "/api/admin/session", { data: { email: adminEmail, password } });
  const csrf = (await admin.json()).csrfToken;
  const invitation = await context.request.post(origin + "/api/admin/invitations",
    { data: { email: "careful@example.com", role: "admin" }, headers: { "X-CSRF-Token": csrf } });
  const code = (await invitation.json()).code;
  const careful = await programCall("POST", "/api/auth/register", { email: "careful@example.com", password,
    invitationCode: code, consent: { analytics: false, marketing: false } });
  assert.equal(careful.status, 201);
  const token = careful.body.accessToken;
  const setup = await programCall("POST", "/api/auth/2fa/setup", {}, token);
  const now = Math.floor(Date.now() / 1000);
  const enabled = await programCall("POST", "/api/auth/2fa/enable", { code: authenticatorCode(setup.body.secret, now - 30) }, token);
  assert.equal(enabled.status, 200, JSON.stringify(enabled.body));
  await context.clearCookies();
  const page = await context.newPage();
  await signIn(page, "careful@example.com");
  await page.getByLabel("Authentication code", { exact: true }).fill(authenticatorCode(setup.body.secret, now));
  await page.getByRole("button", { name: "Verify" }).click();
  await page.getByRole("link", { name: "Overview" }).waitFor();
  await context.close();
});

test("someone who is not an administrator is turned away", async () => {
  const context = await browser.newContext({ locale: "en-US" });
  context.setDefaultTimeout(quick);
  const page = await context.newPage();
  // By keyboard alone: the email field has the focus, Tab moves on, Enter signs in.
  await page.goto(origin + "/admin/users");
  await page.getByLabel("Email", { exact: true }).waitFor();
  await page.keyboard.type("newcomer@example.com");
  await page.keyboard.press("Tab");
  await page.keyboard.type(password);
  await page.keyboard.press("Enter");
  await page.getByText("This page is for your company's administrators.").waitFor();
  assert.equal(await page.getByRole("link", { name: "Users" }).count(), 0);
  await context.close();
});

test("every text of the page is there in all five languages", () => {
  const web = path.join(path.dirname(fileURLToPath(import.meta.url)), "../../web/admin");
  const sandbox = { window: {} };
  vm.runInNewContext(readFileSync(path.join(web, "texts.js"), "utf8"), sandbox);
  const texts = sandbox.window.MARBLEWEFT_TEXTS;
  const script = readFileSync(path.join(web, "app.js"), "utf8");
  for (const [, key] of script.matchAll(/[^\w]t\("([a-z_]+)"[,)]/g))
    assert.ok(texts[key], "no text " + key);
  for (const [key, text] of Object.entries(texts))
    for (const language of ["en", "de", "fr", "es", "pl"])
      assert.ok(text[language], key + " has no " + language);
});

test("the old dashboard addresses lead to the pages", async () => {
  const context = await browser.newContext();
  context.setDefaultTimeout(quick);
  const page = await context.newPage();
  const response = await page.goto(origin + "/dashboard/crm");
  assert.equal(new URL(page.url()).pathname, "/admin/crm");
  const headers = response.headers();
  assert.match(headers["content-security-policy"], /frame-ancestors 'none'/);
  assert.doesNotMatch(headers["content-security-policy"], /unsafe-inline/);
  assert.equal(headers["referrer-policy"], "no-referrer");
  await context.close();
});

test("screenshots of every page, light and dark, English and German", { skip: !galleryDir }, async () => {
  mkdirSync(galleryDir, { recursive: true });
  const shots = [];
  for (const [locale, language] of [["en-GB", "en"], ["de-DE", "de"]]) {
    for (const scheme of ["light", "dark"]) {
      for (const [width, height, size] of [[1280, 800, "wide"], [390, 844, "phone"]]) {
        if (size === "phone" && scheme === "dark") continue;
        const context = await browser.newContext({ locale, colorScheme: scheme, viewport: { width, height } });
        context.setDefaultTimeout(quick);
  const page = await context.newPage();
        const name = (what) => path.join(galleryDir, `${what}-${language}-${scheme}-${size}.png`);
        await page.goto(origin + "/admin/overview");
        await page.locator("form button[type=submit]").waitFor();
        shots.push(name("sign-in"));
        await page.screenshot({ path: shots.at(-1) });
        const signedIn = await context.request.post(origin + "/api/admin/session",
          { data: { email: adminEmail, password } });
        assert.equal(signedIn.status(), 200);
        for (const [route] of pagesToShow) {
          await page.goto(origin + "/admin/" + route);
          await page.locator("main[aria-busy=false] h1").waitFor();
          if (route === "support" && await page.locator("main table a").count()) {
            await page.locator("main table a").first().click();
            await page.locator("main section h2").waitFor();
            await page.locator("main .thread").waitFor();
          }
          shots.push(name(route));
          await page.screenshot({ path: shots.at(-1), fullPage: true });
        }
        await context.close();
      }
    }
  }
  assert.ok(shots.length >= 40);
});
