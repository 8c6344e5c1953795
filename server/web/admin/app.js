// The back office: one page that draws the page its address names, over the
// JSON endpoints under /api/admin/. Plain DOM building (never HTML from
// data), so nothing a user typed can run as script.
"use strict";

(() => {
  const languages = ["en", "de", "fr", "es", "pl"];
  const language = (navigator.languages || [navigator.language || "en"])
    .map((tag) => String(tag).toLowerCase().split("-")[0])
    .find((code) => languages.includes(code)) || "en";
  document.documentElement.lang = language;

  // The text of `key` in the page's language, with {name} filled in.
  function t(key, values) {
    const entry = window.MARBLEWEFT_TEXTS[key];
    let text = entry ? (entry[language] || entry.en) : key;
    for (const [name, value] of Object.entries(values || {}))
      text = text.split("{" + name + "}").join(String(value));
    return text;
  }

  // A connection field's label: the system's own wording where it has one
  // ("Store address" rather than "Odoo address"), else the shared one.
  function crmLabel(type, key) {
    const own = "crm_" + type + "_" + key;
    return window.MARBLEWEFT_TEXTS[own] ? t(own) : t("crm_" + key);
  }

  // --- DOM helpers -------------------------------------------------------------------
  function h(tag, attributes, ...children) {
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) {
      if (value === undefined || value === null || value === false) continue;
      if (name.startsWith("on")) element.addEventListener(name.slice(2), value);
      else if (name === "text") element.textContent = value;
      else if (name === "value") element.value = value;
      else if (name === "checked") element.checked = !!value;
      else element.setAttribute(name, value === true ? "" : value);
    }
    for (const child of children.flat()) {
      if (child === null || child === undefined || child === false) continue;
      element.append(child instanceof Node ? child : document.createTextNode(String(child)));
    }
    return element;
  }
  const icon = (name) => h("span", { class: "icon", "aria-hidden": "true" }, name);
  let fieldCount = 0;
  // A labelled control: the label names it for screen readers and tests.
  function field(labelText, control, hint) {
    const id = control.id || "f" + (++fieldCount);
    control.id = id;
    // A required control says so itself; the star is for the eye only.
    const star = control.required || control.dataset.required ? h("span", { class: "star", "aria-hidden": "true" }, "*") : null;
    const hintId = hint ? id + "-hint" : null;
    if (hintId) control.setAttribute("aria-describedby", hintId);
    return h("div", { class: "field" }, h("span", { class: "label-row" }, h("label", { for: id }, labelText), star), control,
      hint ? h("span", { class: "muted", id: hintId }, hint) : null);
  }
  function button(label, onclick, options) {
    const o = options || {};
    return h("button", { type: o.submit ? "submit" : "button", class: o.kind || "", onclick,
      "aria-label": o.ariaLabel }, o.icon ? icon(o.icon) : null, label);
  }
  function select(options, value, attributes) {
    return h("select", attributes || {}, options.map(([v, label]) =>
      h("option", { value: v, selected: v === value ? "selected" : null }, label)));
  }
  function notice(text, kind) {
    return h("div", { class: "notice " + (kind || ""), role: kind === "error" ? "alert" : "status" }, text);
  }
  function formatDate(iso) {
    if (!iso) return "—";
    const date = new Date(iso);
    return isNaN(date) ? iso : date.toLocaleString(navigator.languages ? navigator.languages[0] : language,
      { dateStyle: "medium", timeStyle: "short" });
  }

  // --- Talking to the server -------------------------------------------------------------
  let csrfToken = "";
  let me = null;
  class Refused extends Error {
    constructor(status, message) { super(message); this.status = status; }
  }
  async function api(method, path, body) {
    const headers = { "Accept": "application/json" };
    if (method !== "GET") headers["X-CSRF-Token"] = csrfToken;
    if (body !== undefined) headers["Content-Type"] = "application/json";
    const response = await fetch("/api/admin/" + path, {
      method, headers, credentials: "same-origin",
      body: body === undefined ? undefined : JSON.stringify(body) });
    let data = {};
    try { data = await response.json(); } catch (e) { data = {}; }
    if (response.status === 401 && !path.startsWith("session")) {
      me = null;
      render();
      throw new Refused(401, data.message || t("signed_out"));
    }
    if (!response.ok || data.success === false)
      throw new Refused(response.status, data.message || t("failed"));
    return data;
  }

  // --- Pages -----------------------------------------------------------------------------
  const pages = [
    { path: "overview", name: "nav_overview", icon: "dashboard", draw: drawOverview },
    { path: "users", name: "nav_users", icon: "group", draw: drawUsers },
    { path: "crm", name: "nav_crm", icon: "hub", draw: drawCrm },
    { path: "ai", name: "nav_ai", icon: "auto_awesome", draw: drawAi },
    { path: "schema", name: "nav_schema", icon: "view_list", draw: drawSchema },
    { path: "price-rules", name: "nav_price_rules", icon: "sell", draw: drawPriceRules },
    { path: "learned-sources", name: "nav_learned_sources", icon: "school", draw: drawLearnedSources },
    { path: "catalogue", name: "nav_catalogue", icon: "inventory_2", draw: drawCatalogue },
    { path: "support", name: "nav_support", icon: "support_agent", draw: drawSupport, support: true },
    { path: "version", name: "nav_version", icon: "system_update", draw: drawVersion },
  ];
  const currentPath = () => location.pathname.replace(/^\/admin\/?/, "").split("/")[0] || "overview";
  // A new page takes the focus, so a screen reader reads its heading next.
  async function go(path) {
    history.pushState(null, "", "/admin/" + path);
    await render();
    const main = document.getElementById("main");
    if (main) main.focus();
  }
  window.addEventListener("popstate", render);

  function mayOpen(page) {
    return me && (me.role === "admin" || (page.support && me.role === "support"));
  }

  async function render() {
    const app = document.getElementById("app");
    const path = currentPath();
    if (path === "reset-password") return drawResetPassword(app);
    if (!me) {
      try {
        const session = await api("GET", "session");
        me = session.user;
        csrfToken = session.csrfToken;
      } catch (e) {
        return drawSignIn(app);
      }
    }
    let page = pages.find((p) => p.path === path) || pages[0];
    if (!mayOpen(page)) page = pages.find(mayOpen);
    app.replaceChildren(shell(page));
    const main = document.getElementById("main");
    document.title = t(page.name) + " · Marbleweft";
    try {
      await page.draw(main);
    } catch (e) {
      main.append(notice(e.message, "error"));
    }
    labelCells(main);
    main.setAttribute("aria-busy", "false"); // drawn: its data has arrived
  }

  // On a phone a table's rows become cards: each cell shows its column's name.
  // The roles are given outright, as a table drawn as blocks loses them.
  function labelCells(root) {
    for (const table of root.querySelectorAll("table")) {
      table.setAttribute("role", "table");
      for (const [selector, role] of [["tr", "row"], ["th", "columnheader"], ["tbody td", "cell"], ["thead, tbody", "rowgroup"]])
        for (const element of table.querySelectorAll(selector)) element.setAttribute("role", role);
      const names = [...table.querySelectorAll("thead th")].map((th) => th.textContent);
      for (const row of table.querySelectorAll("tbody tr"))
        [...row.children].forEach((cell, index) => { if (names[index]) cell.dataset.label = names[index]; });
    }
  }

  function shell(page) {
    const links = pages.filter(mayOpen).map((p) => h("li", {}, h("a", {
      href: "/admin/" + p.path, "aria-current": p === page ? "page" : null,
      onclick: (event) => { event.preventDefault(); go(p.path); } }, icon(p.icon), t(p.name))));
    return h("div", {},
      h("header", { class: "top" },
        h("div", { class: "brand" }, h("img", { src: "/admin/assets/logo.svg", alt: "" }), t("brand")),
        h("span", { class: "who" }, me.name || me.email),
        button(t("sign_out"), signOut, { icon: "logout" })),
      h("div", { class: "layout" },
        h("nav", { class: "side", "aria-label": t("navigation") }, h("ul", {}, links)),
        h("main", { id: "main", tabindex: "-1", "aria-busy": "true" }, h("h1", {}, t(page.name)))));
  }

  async function signOut() {
    try { await api("DELETE", "session"); } catch (e) { /* the session is gone either way */ }
    me = null;
    csrfToken = "";
    history.pushState(null, "", "/admin/overview");
    render();
  }

  // --- Sign-in --------------------------------------------------------------------------------
  function drawSignIn(app) {
    const email = h("input", { type: "email", autocomplete: "username", required: true });
    const password = h("input", { type: "password", autocomplete: "current-password", required: true });
    const message = h("div", { "aria-live": "polite" });
    const form = h("form", { class: "card", onsubmit: async (event) => {
      event.preventDefault();
      message.replaceChildren();
      try {
        const answer = await api("POST", "session", { email: email.value, password: password.value });
        if (answer.requiresTwoFactor) return drawSecondFactor(app, answer.tempToken);
        signedIn(answer);
      } catch (e) {
        message.replaceChildren(notice(e.message, "error"));
      }
    } },
      field(t("email"), email), field(t("password"), password), message,
      h("button", { type: "submit", class: "primary" }, t("sign_in")));
    app.replaceChildren(h("div", { class: "signin" },
      h("h1", {}, h("img", { src: "/admin/assets/logo.svg", alt: "", width: 32, height: 32 }), t("brand")),
      h("p", { class: "muted" }, t("sign_in_intro")), form));
    document.title = t("sign_in") + " · Marbleweft";
    email.focus();
  }

  function drawSecondFactor(app, tempToken) {
    const code = h("input", { inputmode: "numeric", autocomplete: "one-time-code", required: true, maxlength: 8 });
    const message = h("div", { "aria-live": "polite" });
    app.replaceChildren(h("div", { class: "signin" }, h("h1", {}, t("second_factor")),
      h("form", { class: "card", onsubmit: async (event) => {
        event.preventDefault();
        try {
          signedIn(await api("POST", "session/verify", { tempToken, code: code.value.trim() }));
        } catch (e) {
          message.replaceChildren(notice(e.message, "error"));
        }
      } }, field(t("authentication_code"), code), message,
      h("button", { type: "submit", class: "primary" }, t("verify")))));
    code.focus();
  }

  function signedIn(answer) {
    me = answer.user;
    csrfToken = answer.csrfToken;
    render();
  }

  function drawResetPassword(app) {
    const token = location.hash.slice(1);
    const password = h("input", { type: "password", autocomplete: "new-password", minlength: 8, required: true });
    const message = h("div", { "aria-live": "polite" });
    app.replaceChildren(h("div", { class: "signin" }, h("h1", {}, t("new_password_title")),
      h("form", { class: "card", onsubmit: async (event) => {
        event.preventDefault();
        try {
          await api("POST", "password-reset", { token, password: password.value });
          message.replaceChildren(notice(t("password_set"), "ok"));
        } catch (e) {
          message.replaceChildren(notice(e.message, "error"));
        }
      } }, field(t("new_password"), password), message,
      h("button", { type: "submit", class: "primary" }, t("set_password")))));
  }

  // A form's outcome under it: saved, or what the server said was wrong.
  function outcomeArea() {
    const area = h("div", { "aria-live": "polite" });
    area.ok = (text) => area.replaceChildren(notice(text || t("saved"), "ok"));
    area.fail = (e) => area.replaceChildren(notice(e.message, "error"));
    area.clear = () => area.replaceChildren();
    return area;
  }
  async function attempt(area, work, okText) {
    area.clear();
    try {
      await work();
      area.ok(okText);
      return true;
    } catch (e) {
      area.fail(e);
      return false;
    }
  }

  // --- Overview -------------------------------------------------------------------------------
  async function drawOverview(main) {
    const o = await api("GET", "overview");
    const stat = (value, label) => h("div", { class: "card stat" }, h("div", { class: "value" }, value),
      h("div", { class: "label" }, label));
    main.append(h("div", { class: "cards" },
      stat(o.users, t("overview_users")), stat(o.productsThisWeek, t("overview_products_week")),
      stat(o.refusedProducts, t("overview_refused")), stat(o.openTickets, t("overview_open_tickets")),
      stat(o.version, t("overview_version")), stat(o.storage, t("overview_storage"))));
    if (o.refused.length) {
      main.append(h("h2", {}, t("overview_refused")), h("ul", {}, o.refused.map((p) => h("li", {},
        h("a", { href: "/admin/catalogue?q=" + encodeURIComponent(p.name || p.id),
          onclick: (event) => { event.preventDefault(); history.pushState(null, "", "/admin/catalogue?q=" + encodeURIComponent(p.name || p.id)); render(); } },
        p.name || p.id), " — ", p.error))));
    }
  }

  // --- Users ----------------------------------------------------------------------------------
  const roleOptions = () => [["user", t("role_user")], ["support", t("role_support")], ["admin", t("role_admin")]];

  async function drawUsers(main) {
    const area = outcomeArea();
    const [list, policy, invited] = await Promise.all([api("GET", "users"), api("GET", "registration"), api("GET", "invitations")]);
    const inviteArea = h("div", {});
    main.append(h("div", { class: "row" }, button(t("invite"), () => openInvite(inviteArea), { kind: "primary", icon: "person_add" })),
      inviteArea, area);
    const rows = list.users.map((user) => {
      const own = user.id === me.id;
      const role = select(roleOptions(), user.role, { "aria-label": t("role_of", { name: user.email }), disabled: own || null });
      role.addEventListener("change", () => attempt(area, () => api("POST", "users/" + user.id + "/role", { role: role.value })));
      const action = (label, what, kind) => button(label, async () => {
        let answer;
        const ok = await attempt(area, async () => { answer = await api("POST", "users/" + user.id + "/" + what, {}); });
        if (ok && what === "reset-password")
          area.replaceChildren(notice(t("reset_link_made"), "ok"), h("p", {}, t("reset_code"), " ", h("code", {}, answer.code)),
            h("p", {}, t("reset_link"), " ", h("code", {}, answer.link)));
        else if (ok) drawAgain(main);
      }, { kind: "small " + (kind || ""), ariaLabel: label + " — " + user.email });
      return h("tr", {},
        h("td", {}, user.name), h("td", {}, user.email), h("td", {}, role),
        h("td", {}, user.twoFactorEnabled ? t("on") : t("off")),
        h("td", {}, formatDate(user.lastLogin)),
        h("td", {}, h("span", { class: "chip " + (user.disabled ? "bad" : "ok") }, user.disabled ? t("state_disabled") : t("state_active"))),
        h("td", {}, own ? h("span", { class: "muted" }, t("you")) : h("div", { class: "actions" },
          user.disabled ? action(t("enable"), "enable") : action(t("disable"), "disable", "danger"),
          user.twoFactorEnabled ? action(t("two_factor_off"), "two-factor-off") : null,
          action(t("sign_out_everywhere"), "sign-out"), action(t("reset_password"), "reset-password"))));
    });
    main.append(h("div", { class: "table-wrap card" }, h("table", {},
      h("caption", { class: "visually-hidden" }, t("nav_users")),
      h("thead", {}, h("tr", {}, [t("col_name"), t("email"), t("role"), t("col_two_factor"), t("col_last_sign_in"), t("col_state"), t("col_actions")].map((c) => h("th", { scope: "col" }, c)))),
      h("tbody", {}, rows))));
    const open = invited.invitations.filter((i) => !i.used && new Date(i.expiresAt) > new Date());
    if (open.length)
      main.append(h("h2", {}, t("open_invitations")), h("div", { class: "table-wrap card" }, h("table", {},
        h("thead", {}, h("tr", {}, [t("email"), t("role"), t("col_expires")].map((c) => h("th", { scope: "col" }, c)))),
        h("tbody", {}, open.map((i) => h("tr", {}, h("td", {}, i.email),
          h("td", {}, (roleOptions().find(([v]) => v === i.role) || [i.role, i.role])[1]), h("td", {}, formatDate(i.expiresAt))))))));
    main.append(h("h2", {}, t("registration_policy")), registrationForm(policy));
  }
  function drawAgain(main) {
    main.replaceChildren(main.firstChild);
    const page = pages.find((p) => p.path === currentPath());
    page.draw(main).then(() => labelCells(main)).catch((e) => main.append(notice(e.message, "error")));
  }

  function openInvite(container) {
    const email = h("input", { type: "email", required: true });
    const role = select(roleOptions(), "user");
    const days = h("input", { type: "number", min: 1, max: 365, value: 14 });
    const area = outcomeArea();
    container.replaceChildren(h("form", { class: "card", "aria-label": t("invite"), onsubmit: async (event) => {
      event.preventDefault();
      area.clear();
      try {
        const made = await api("POST", "invitations", { email: email.value, role: role.value, days: Number(days.value) });
        area.replaceChildren(notice(t("invitation_made", { email: made.email, days: made.days }), "ok"),
          h("p", {}, t("invitation_code"), " ", h("code", { "data-testid": "invitation-code" }, made.code)),
          h("p", {}, t("invitation_link"), " ", h("code", {}, made.link)));
      } catch (e) {
        area.fail(e);
      }
    } }, h("div", { class: "row" }, field(t("email"), email), field(t("role"), role), field(t("days"), days)),
    h("button", { type: "submit", class: "primary" }, t("create_invitation")), area));
    email.focus();
  }

  function registrationForm(policy) {
    const choice = select([["invitation", t("policy_invitation")], ["open", t("policy_open")], ["domains", t("policy_domains")]], policy.policy);
    const domains = h("input", { value: policy.domains.join(", ") });
    const area = outcomeArea();
    return h("form", { class: "card", onsubmit: (event) => {
      event.preventDefault();
      attempt(area, () => api("PUT", "registration", { policy: choice.value, domains: domains.value }));
    } }, h("div", { class: "row" }, field(t("who_may_register"), choice), field(t("email_domains"), domains)),
    h("button", { type: "submit", class: "primary" }, t("save")), area);
  }

  // --- CRM ------------------------------------------------------------------------------------
  async function drawCrm(main) {
    const { crm } = await api("GET", "crm");
    let type = crm.type;
    const area = outcomeArea();
    const fieldsBox = h("div", {});
    const inputs = {};
    const drawFields = () => {
      const system = crm.systems.find((s) => s.type === type);
      const same = type === crm.type;
      for (const key of Object.keys(inputs)) delete inputs[key];
      fieldsBox.replaceChildren(...system.fields.map((f) => {
        const label = crmLabel(type, f.key);
        if (!f.secret) {
          const input = h("input", { type: f.kind === "url" ? "url" : "text", value: same ? (crm.values[f.key] || "") : "", required: f.required || null });
          inputs[f.key] = input;
          return field(label, input);
        }
        const isSet = same && crm.secrets[f.key];
        const input = h("input", { type: "password", autocomplete: "off", hidden: isSet || null, "data-required": f.required && !isSet ? "1" : null });
        inputs[f.key] = input;
        const state = h("span", { class: "chip " + (isSet ? "ok" : "") }, isSet ? t("secret_set") : t("secret_not_set"));
        const replace = isSet ? button(t("replace"), () => { input.hidden = false; replace.hidden = true; input.focus(); },
          { kind: "small", ariaLabel: t("replace") + " — " + crmLabel(type, f.key) }) : null;
        return field(label, input, null).appendChild(h("div", { class: "secret" }, state, replace)).parentNode;
      }));
      if (!system.fields.length) fieldsBox.append(h("p", { class: "muted" }, t("crm_none_hint")));
    };
    const radios = h("fieldset", {}, h("legend", {}, t("crm_system")), crm.systems.map((s) => {
      const id = "crm-" + s.type;
      return h("span", { class: "radio" }, h("input", { type: "radio", name: "crm", id, value: s.type, checked: s.type === type,
        onchange: () => { type = s.type; drawFields(); } }), h("label", { for: id }, t("crm_type_" + s.type)));
    }));
    const testArea = h("div", { "aria-live": "polite" });
    drawFields();
    main.append(h("form", { class: "card", onsubmit: async (event) => {
      event.preventDefault();
      const form = { type };
      for (const [key, input] of Object.entries(inputs)) if (input.value !== "") form[key] = input.value;
      if (await attempt(area, () => api("PUT", "crm", form))) {
        const fresh = (await api("GET", "crm")).crm;
        Object.assign(crm, fresh);
        drawFields();
      }
    } }, radios, fieldsBox, area, h("div", { class: "row" },
      h("button", { type: "submit", class: "primary" }, t("save")),
      button(t("test_connection"), async () => {
        testArea.replaceChildren();
        try {
          const result = await api("POST", "crm/test", {});
          testArea.replaceChildren(notice(result.answer, result.ok ? "ok" : "error"));
        } catch (e) {
          testArea.replaceChildren(notice(e.message, "error"));
        }
      }, { icon: "network_check" })), testArea));
  }

  // --- AI providers ---------------------------------------------------------------------------
  async function drawAi(main) {
    const data = await api("GET", "ai");
    const area = outcomeArea();
    const enabled = h("input", { type: "checkbox", checked: data.enabled, id: "ai-enabled",
      onchange: () => attempt(area, () => api("PUT", "ai", { enabled: enabled.checked })) });
    main.append(h("div", { class: "card" }, h("span", { class: "radio" }, enabled, h("label", { for: "ai-enabled" }, t("ai_enabled")))), area);
    const editor = h("div", {});
    const rows = data.providers.map((p, index) => h("tr", {},
      h("td", {}, String(index + 1)), h("td", {}, p.name), h("td", {}, p.provider), h("td", {}, p.model),
      h("td", {}, h("span", { class: "chip " + (p.enabled ? "ok" : "") }, p.enabled ? t("on") : t("off"))),
      h("td", {}, p.hasKey ? t("secret_set") : t("secret_not_set")),
      h("td", {}, h("div", { class: "actions" },
        button("", () => move(p.id, "up"), { kind: "small", icon: "arrow_upward", ariaLabel: t("move_up", { name: p.name }) }),
        button("", () => move(p.id, "down"), { kind: "small", icon: "arrow_downward", ariaLabel: t("move_down", { name: p.name }) }),
        button(t("edit"), () => providerForm(editor, p), { kind: "small", ariaLabel: t("edit") + " — " + p.name }),
        button(t("remove"), () => attempt(area, () => api("DELETE", "ai/providers/" + encodeURIComponent(p.id))).then((ok) => ok && drawAgain(main)),
          { kind: "small danger", ariaLabel: t("remove") + " — " + p.name })))));
    const move = (id, direction) => attempt(area, () => api("POST", "ai/providers/" + encodeURIComponent(id) + "/move", { direction }))
      .then((ok) => ok && drawAgain(main));
    main.append(h("div", { class: "table-wrap card" }, rows.length ? h("table", {},
      h("caption", { class: "visually-hidden" }, t("nav_ai")),
      h("thead", {}, h("tr", {}, [t("col_priority"), t("col_name"), t("ai_provider"), t("ai_model"), t("col_state"), t("ai_key"), t("col_actions")].map((c) => h("th", { scope: "col" }, c)))),
      h("tbody", {}, rows)) : h("p", { class: "muted" }, t("ai_none"))),
    h("div", { class: "row" }, button(t("ai_add"), () => providerForm(editor, null), { kind: "primary", icon: "add" })), editor);
    function providerForm(container, existing) {
      const p = existing || { id: "", provider: "claude", model: "", name: "", baseUrl: "", enabled: true, priority: data.providers.length };
      const id = h("input", { value: p.id, required: true, readonly: existing ? true : null });
      const kind = select(["claude", "openai", "gemini", "mistral", "ollama"].map((k) => [k, k]), p.provider);
      const model = h("input", { value: p.model, required: true });
      const name = h("input", { value: p.name });
      const baseUrl = h("input", { type: "url", value: p.baseUrl || "" });
      const key = h("input", { type: "password", autocomplete: "off" });
      const on = h("input", { type: "checkbox", checked: p.enabled, id: "ai-provider-on" });
      const formArea = outcomeArea();
      container.replaceChildren(h("form", { class: "card", "aria-label": existing ? t("edit") : t("ai_add"), onsubmit: async (event) => {
        event.preventDefault();
        const body = { id: id.value, provider: kind.value, model: model.value, name: name.value, baseUrl: baseUrl.value,
          enabled: on.checked, priority: p.priority };
        if (key.value) body.apiKey = key.value;
        if (await attempt(formArea, () => api("POST", "ai/providers", body))) drawAgain(main);
      } }, h("div", { class: "row" }, field(t("ai_id"), id), field(t("ai_provider"), kind), field(t("ai_model"), model), field(t("col_name"), name)),
      h("div", { class: "row" }, field(t("ai_base_url"), baseUrl),
        field(t("ai_key") + (existing && existing.hasKey ? " (" + t("secret_set") + ")" : ""), key, existing && existing.hasKey ? t("ai_key_keep") : null)),
      h("span", { class: "radio" }, on, h("label", { for: "ai-provider-on" }, t("ai_provider_on"))),
      formArea, h("button", { type: "submit", class: "primary" }, t("ai_save"))));
      id.focus();
    }
  }

  // --- Field schema ---------------------------------------------------------------------------
  const types = ["char", "text", "html", "integer", "float", "monetary", "boolean", "selection", "many2one", "many2many", "binary", "date", "datetime"];
  // An option as the schema may give it: "value", [value, label] or {value, label}.
  function optionOf(option) {
    if (Array.isArray(option)) return [String(option[0]), String(option[1] === undefined ? option[0] : option[1])];
    if (option && typeof option === "object") return [String(option.value), String(option.label === undefined ? option.value : option.label)];
    return [String(option), String(option)];
  }
  // A default as typed: JSON where it reads as JSON (numbers, lists), else text.
  function parseDefault(input) {
    if (input.value === "") return undefined;
    try { return JSON.parse(input.value); } catch (e) { return input.value; }
  }
  // Options as typed, comma-separated: labels of the existing ones keep their values.
  const parseOptions = (f) => (input) => {
    const labels = input.value.split(",").map((x) => x.trim()).filter(Boolean);
    if (!labels.length) return undefined;
    const old = f.options || [];
    return labels.map((label) => old.find((o) => optionOf(o)[1] === label || optionOf(o)[0] === label) || [label, label]);
  };
  async function drawSchema(main) {
    main.classList.add("wide");
    const data = await api("GET", "schema");
    let fields = JSON.parse(JSON.stringify(data.fields));
    const area = outcomeArea();
    const tableBody = h("tbody", {});
    const preview = h("div", { class: "preview" });
    const label = (f) => (f.labels && f.labels[language]) || f.label || f.name;
    const drawPreview = () => preview.replaceChildren(...[...fields].sort((a, b) => (a.order || 0) - (b.order || 0))
      .filter((f) => f.visible !== false).map((f) => {
        let control;
        if (f.options && f.options.length) control = select(f.options.map(optionOf), f.defaultValue === undefined ? undefined : String(Array.isArray(f.defaultValue) ? f.defaultValue[0] : f.defaultValue));
        else if (f.type === "boolean") control = h("input", { type: "checkbox", checked: !!f.defaultValue });
        else if (f.type === "text" || f.type === "html") control = h("textarea", { value: f.defaultValue || "" });
        else control = h("input", { value: f.defaultValue === undefined || typeof f.defaultValue === "object" ? "" : f.defaultValue });
        control.disabled = true;
        if (f.required) control.dataset.required = "1";
        return field(label(f), control);
      }));
    const drawRows = () => {
      tableBody.replaceChildren(...fields.map((f, index) => {
        const name = f.name || "";
        const cell = (control, text) => { control.setAttribute("aria-label", text + " — " + (name || index + 1)); return h("td", {}, control); };
        const set = (key, parse) => (event) => {
          const value = parse ? parse(event.target) : event.target.value;
          if (value === "" || value === undefined) delete f[key]; else f[key] = value;
          drawPreview();
        };
        const labels = h("td", {}, h("div", { class: "labels" }, languages.map((code) => {
          const input = h("input", { value: (f.labels && f.labels[code]) || (code === "en" ? f.label || "" : ""),
            "aria-label": t("schema_label_in", { language: code.toUpperCase() }) + " — " + (name || index + 1),
            oninput: (event) => { f.labels = f.labels || {}; f.labels[code] = event.target.value; if (code === "en") f.label = event.target.value; drawPreview(); } });
          return h("span", { class: "label-line" }, h("span", { class: "lang", "aria-hidden": "true" }, code.toUpperCase()), input);
        })));
        const typeSelect = select(types.includes(f.type) ? types.map((x) => [x, x]) : [[f.type, f.type], ...types.map((x) => [x, x])], f.type);
        typeSelect.addEventListener("change", set("type"));
        return h("tr", {},
          cell(h("input", { value: name, oninput: set("name") }), t("schema_name")), labels,
          cell(typeSelect, t("schema_type")),
          cell(h("input", { type: "checkbox", checked: !!f.required, onchange: set("required", (e) => e.checked) }), t("schema_required")),
          cell(h("input", { type: "number", value: f.order === undefined ? "" : f.order, style: null, oninput: set("order", (e) => e.value === "" ? undefined : parseInt(e.value, 10)) }), t("schema_order")),
          cell(h("input", { value: (f.options || []).map((o) => optionOf(o)[1]).join(", "),
            oninput: set("options", parseOptions(f)) }), t("schema_options")),
          cell(h("input", { value: f.defaultValue === undefined ? "" : (typeof f.defaultValue === "object" ? JSON.stringify(f.defaultValue) : f.defaultValue), oninput: set("defaultValue", parseDefault) }), t("schema_default")),
          h("td", {}, button("", () => { fields.splice(index, 1); drawRows(); drawPreview(); }, { kind: "small danger", icon: "delete", ariaLabel: t("schema_remove", { name: name || index + 1 }) })));
      }));
    };
    drawRows();
    drawPreview();
    const importInput = h("input", { type: "file", accept: "application/json,.json", onchange: async (event) => {
      const file = event.target.files[0];
      if (!file) return;
      try {
        const parsed = JSON.parse(await file.text());
        fields = Array.isArray(parsed) ? parsed : parsed.fields;
        if (!Array.isArray(fields)) throw new Error(t("schema_import_bad"));
        drawRows(); drawPreview();
        area.ok(t("schema_imported"));
      } catch (e) {
        area.fail(e);
      }
    } });
    const exportJson = () => {
      const blob = new Blob([JSON.stringify({ fields }, null, 2)], { type: "application/json" });
      const link = h("a", { href: URL.createObjectURL(blob), download: "field-schema.json" });
      document.body.append(link); link.click(); link.remove();
    };
    main.append(h("div", { class: "row" },
      button(t("save"), () => attempt(area, () => api("PUT", "schema", { fields })), { kind: "primary", icon: "save" }),
      button(t("schema_add"), () => { fields.push({ name: "", type: "text", labels: {} }); drawRows(); }, { icon: "add" }),
      button(t("schema_export"), exportJson, { icon: "download" }),
      field(t("schema_import"), importInput),
      button(t("schema_reset"), async () => {
        if (await attempt(area, () => api("DELETE", "schema"), t("schema_was_reset"))) {
          fields = JSON.parse(JSON.stringify(data.defaultFields)); drawRows(); drawPreview();
        }
      }, { kind: "danger", icon: "restart_alt" })), area,
    h("div", { class: "table-wrap card" }, h("table", { class: "schema-table" },
      h("caption", { class: "visually-hidden" }, t("nav_schema")),
      h("thead", {}, h("tr", {}, [t("schema_name"), t("schema_labels"), t("schema_type"), t("schema_required"), t("schema_order"), t("schema_options"), t("schema_default"), ""].map((c) => h("th", { scope: "col" }, c)))),
      tableBody)),
    h("h2", {}, t("schema_preview")), h("div", { class: "card" }, preview));
  }

  // --- Price rules ----------------------------------------------------------------------------
  const roundings = ["0.99", "0.95", "0.90", "whole", "none"];
  const roundingName = (r) => t("rounding_" + r.replace(".", "_"));
  // A number as typed, or nothing for an empty box: the server says what is missing.
  const typedNumber = (input) => input.value.trim() === "" ? undefined : Number(input.value);
  const today = () => new Date().toISOString().slice(0, 10);
  const daysSince = (iso) => Math.floor((Date.parse(today()) - Date.parse(iso)) / 86400000);

  // `said`: the outcome of the change that drew it again.
  async function drawPriceRules(main, said) {
    const { rules: stored } = await api("GET", "pricing");
    const rules = stored ? JSON.parse(JSON.stringify(stored))
      : { targetCurrency: "", rates: [], rateWarningDays: 30, markups: [], rounding: "none", listPriceAsCompareAt: false };
    const area = outcomeArea();
    const state = h("div", {});
    const showState = (present) => state.replaceChildren(present ? notice(t("pricing_in_use"), "")
      : notice(t("pricing_none"), ""));
    showState(!!stored);

    const target = h("input", { value: rules.targetCurrency, required: true, maxlength: 3, autocomplete: "off",
      pattern: "[A-Za-z]{3}", class: "currency", oninput: (e) => { rules.targetCurrency = e.target.value.trim().toUpperCase(); drawRates(); } });
    const warning = h("input", { type: "number", min: 1, max: 3650, step: 1, value: rules.rateWarningDays, class: "short",
      oninput: (e) => { rules.rateWarningDays = typedNumber(e.target); checkAges(); } });
    const rounding = select(roundings.map((r) => [r, roundingName(r)]), rules.rounding);
    rounding.addEventListener("change", () => { rules.rounding = rounding.value; });
    const compareAt = h("input", { type: "checkbox", id: "pricing-compare-at", checked: rules.listPriceAsCompareAt,
      onchange: (e) => { rules.listPriceAsCompareAt = e.target.checked; } });

    // Each row's controls are named by their column and the row's number,
    // as a screen reader reads them one by one.
    const numberCell = (value, label, onvalue, attributes) => h("td", {}, h("input", { type: "number", step: "any", min: 0,
      value: value === undefined || value === null ? "" : value, "aria-label": label, ...(attributes || {}),
      oninput: (e) => onvalue(typedNumber(e.target)) }));
    const removeCell = (label, list, index, redraw) => h("td", {}, button("", () => { list.splice(index, 1); redraw(); },
      { kind: "small danger", icon: "delete", ariaLabel: label }));

    const ratesBody = h("tbody", {});
    const ratesTable = h("div", { class: "table-wrap" });
    const ageChecks = [];
    // A rate older than the warning age is marked; the program warns of it too.
    const checkAges = () => ageChecks.forEach((check) => check());
    const drawRates = () => {
      ageChecks.length = 0;
      ratesBody.replaceChildren(...rules.rates.map((rate, index) => {
        const n = index + 1;
        const age = h("span", {});
        const check = () => {
          const days = rate.date ? daysSince(rate.date) : NaN;
          age.replaceChildren(days > (rules.rateWarningDays || 0) ? h("span", { class: "chip bad" }, t("pricing_rate_old", { days })) : "");
        };
        ageChecks.push(check);
        check();
        return h("tr", {},
          h("td", {}, h("input", { value: rate.currency, maxlength: 3, class: "currency", autocomplete: "off",
            "aria-label": t("pricing_rate_currency_n", { n }),
            oninput: (e) => { rate.currency = e.target.value.trim().toUpperCase(); } })),
          numberCell(rate.rate, t("pricing_rate_value_n", { n, target: rules.targetCurrency || "…" }), (v) => { rate.rate = v; }),
          h("td", {}, h("div", { class: "dated" }, h("input", { type: "date", value: rate.date || "", "aria-label": t("pricing_rate_date_n", { n }),
            oninput: (e) => { rate.date = e.target.value; check(); } }), age)),
          removeCell(t("pricing_rate_remove_n", { n }), rules.rates, index, drawRates));
      }));
      ratesTable.replaceChildren(rules.rates.length ? h("table", { class: "rules-table" },
        h("caption", { class: "visually-hidden" }, t("pricing_rates")),
        h("thead", {}, h("tr", {}, [t("pricing_currency"), t("pricing_rate", { target: rules.targetCurrency || "…" }), t("pricing_rate_date"), ""]
          .map((c) => h("th", { scope: "col" }, c)))), ratesBody) : h("p", { class: "muted" }, t("pricing_no_rates")));
      labelCells(ratesTable);
    };

    const markupsBody = h("tbody", {});
    const markupsTable = h("div", { class: "table-wrap" });
    const drawMarkups = () => {
      markupsBody.replaceChildren(...rules.markups.map((markup, index) => {
        const n = index + 1;
        const set = (key) => (v) => { if (v === undefined) delete markup[key]; else markup[key] = v; };
        return h("tr", {},
          numberCell(markup.from, t("pricing_from_n", { n }), set("from")),
          numberCell(markup.to, t("pricing_to_n", { n }), set("to"), { placeholder: t("pricing_no_limit") }),
          numberCell(markup.percent, t("pricing_percent_n", { n }), set("percent")),
          numberCell(markup.fixed, t("pricing_fixed_n", { n }), set("fixed")),
          removeCell(t("pricing_markup_remove_n", { n }), rules.markups, index, drawMarkups));
      }));
      markupsTable.replaceChildren(rules.markups.length ? h("table", { class: "rules-table" },
        h("caption", { class: "visually-hidden" }, t("pricing_markups")),
        h("thead", {}, h("tr", {}, [t("pricing_from"), t("pricing_to"), t("pricing_percent"), t("pricing_fixed"), ""]
          .map((c) => h("th", { scope: "col" }, c)))), markupsBody) : h("p", { class: "muted" }, t("pricing_no_markups")));
      labelCells(markupsTable);
    };
    drawRates();
    drawMarkups();

    const resetButton = button(t("pricing_reset"), async () => {
      area.clear();
      try { await api("DELETE", "pricing"); } catch (e) { area.fail(e); return; }
      main.replaceChildren(main.firstChild);
      await drawPriceRules(main, t("pricing_was_reset"));
      labelCells(main);
      main.focus();
    }, { kind: "danger", icon: "restart_alt" });
    resetButton.hidden = !stored;
    const save = async (event) => {
      event.preventDefault();
      const body = { ...rules, rates: rules.rates.map((r) => ({ ...r })), markups: rules.markups.map((m) => ({ ...m })) };
      if (body.rateWarningDays === undefined) delete body.rateWarningDays;
      if (await attempt(area, () => api("PUT", "pricing", body), t("pricing_saved"))) {
        showState(true);
        resetButton.hidden = false;
      }
    };
    if (said) area.ok(said);
    main.append(state, h("form", { "aria-label": t("nav_price_rules"), onsubmit: save },
      h("section", { class: "card", "aria-labelledby": "pricing-general" }, h("h2", { id: "pricing-general" }, t("pricing_general")),
        h("div", { class: "row top" }, field(t("pricing_target"), target, t("pricing_target_hint")),
          field(t("pricing_rounding"), rounding), field(t("pricing_warning_days"), warning, t("pricing_warning_hint"))),
        h("span", { class: "radio" }, compareAt, h("label", { for: "pricing-compare-at" }, t("pricing_compare_at")))),
      h("section", { class: "card", "aria-labelledby": "pricing-rates" }, h("h2", { id: "pricing-rates" }, t("pricing_rates")),
        h("p", { class: "muted" }, t("pricing_rates_hint")), ratesTable,
        button(t("pricing_add_rate"), () => { rules.rates.push({ currency: "", rate: undefined, date: today() }); drawRates();
          ratesBody.lastChild.querySelector("input").focus(); }, { icon: "add" })),
      h("section", { class: "card", "aria-labelledby": "pricing-markups" }, h("h2", { id: "pricing-markups" }, t("pricing_markups")),
        h("p", { class: "muted" }, t("pricing_markups_hint")), markupsTable,
        button(t("pricing_add_markup"), () => {
          const last = rules.markups[rules.markups.length - 1];
          rules.markups.push({ from: last ? (last.to === undefined ? undefined : last.to) : 0, percent: 0 });
          drawMarkups();
          markupsBody.lastChild.querySelector("input").focus();
        }, { icon: "add" })),
      area,
      h("div", { class: "row" }, h("button", { type: "submit", class: "primary" }, icon("save"), t("save")),
        resetButton)));
  }

  // --- Learned sources ------------------------------------------------------------------------
  async function drawLearnedSources(main) {
    main.classList.add("wide");
    const params = new URLSearchParams(location.search);
    const host = h("input", { type: "search", value: params.get("host") || "", autocomplete: "off", spellcheck: "false" });
    const area = outcomeArea();
    const results = h("div", {});
    const fieldName = (f) => t("learned_field_" + f);
    const load = async () => {
      const wanted = host.value.trim();
      history.replaceState(null, "", "/admin/learned-sources" + (wanted ? "?host=" + encodeURIComponent(wanted) : ""));
      const data = await api("GET", "learned" + (wanted ? "?host=" + encodeURIComponent(wanted) : ""));
      const forget = (label, route, okText) => attempt(area, () => api("DELETE", route), okText).then((ok) => ok && load());
      // Grouped by shop, as a shop's sources are forgotten together.
      const byHost = new Map();
      for (const source of data.sources) {
        if (!byHost.has(source.host)) byHost.set(source.host, []);
        byHost.get(source.host).push(source);
      }
      const shops = [...byHost.entries()].map(([shop, sources]) => {
        const hostRoute = "learned/" + encodeURIComponent(shop);
        return h("section", { class: "card", "aria-label": shop },
          h("div", { class: "row spread" }, h("h2", {}, shop),
            button(t("learned_remove_host"), () => forget(shop, hostRoute, t("learned_removed_host", { host: shop })),
              { kind: "small danger", icon: "delete_sweep", ariaLabel: t("learned_remove_host_of", { host: shop }) })),
          h("div", { class: "table-wrap" }, h("table", {},
            h("caption", { class: "visually-hidden" }, t("learned_of", { host: shop })),
            h("thead", {}, h("tr", {}, [t("learned_host"), t("learned_field"), t("learned_kind"), t("learned_path"), t("learned_by"), t("learned_at"), t("col_actions")]
              .map((c) => h("th", { scope: "col" }, c)))),
            h("tbody", {}, sources.map((source) => h("tr", {},
              h("td", {}, source.host), h("td", {}, fieldName(source.field)),
              h("td", {}, t("learned_kind_" + source.kind)),
              h("td", {}, h("span", { class: "code" }, source.path), source.attribute ? [" ", h("span", { class: "chip" }, "@" + source.attribute)] : null),
              h("td", {}, source.learnedBy || "—"), h("td", {}, formatDate(source.learnedAt)),
              h("td", {}, button(t("remove"), () => forget(shop, hostRoute + "/" + encodeURIComponent(source.field),
                t("learned_removed_field", { field: fieldName(source.field), host: shop })),
              { kind: "small danger", ariaLabel: t("learned_remove_field_of", { field: fieldName(source.field), host: shop }) }))))))));
      });
      results.replaceChildren(h("p", { class: "muted", role: "status" },
        t("learned_count", { n: data.sources.length })),
      ...(shops.length ? shops : [h("p", { class: "muted" }, wanted ? t("learned_none_for", { host: wanted }) : t("learned_none"))]));
      labelCells(results);
    };
    main.append(h("p", { class: "muted" }, t("learned_intro")),
      h("form", { class: "row search", role: "search", onsubmit: (event) => { event.preventDefault(); area.clear(); load().catch(area.fail); } },
        field(t("learned_filter"), host, t("learned_filter_hint")),
        h("button", { type: "submit", class: "primary" }, icon("filter_list"), t("learned_filter_button"))),
      area, results);
    await load();
  }

  // --- Catalogue ------------------------------------------------------------------------------
  async function drawCatalogue(main) {
    const params = new URLSearchParams(location.search);
    let page = Number(params.get("page")) || 1;
    const query = h("input", { type: "search", value: params.get("q") || "" });
    const results = h("div", {});
    const area = outcomeArea();
    const load = async () => {
      const data = await api("GET", "products?page=" + page + "&q=" + encodeURIComponent(query.value.trim()));
      const rows = data.products.map((p) => h("tr", {},
        h("td", {}, p.thumbnail ? h("img", { class: "thumb", src: p.thumbnail, alt: "" }) : h("span", { class: "thumb" }, icon("image"))),
        h("td", {}, p.name || "—"), h("td", {}, p.reference || "—"),
        h("td", {}, sourceLink(p.sourceUrl)),
        h("td", {}, formatDate(p.createdAt)),
        h("td", {}, crmOutcome(p.crm), p.crm && p.crm.error ? button(t("push_again"), () =>
          attempt(area, () => api("POST", "products/" + p.id + "/push", {}), t("pushed")).then((ok) => ok && load()),
          { kind: "small", ariaLabel: t("push_again") + " — " + (p.name || p.id) }) : null)));
      results.replaceChildren(rows.length ? h("div", { class: "table-wrap card" }, h("table", {},
        h("caption", { class: "visually-hidden" }, t("nav_catalogue")),
        h("thead", {}, h("tr", {}, ["", t("col_name"), t("col_reference"), t("col_source"), t("col_created"), t("col_crm")].map((c) => h("th", { scope: "col" }, c)))),
        h("tbody", {}, rows))) : h("p", { class: "muted" }, t("catalogue_empty")),
      h("div", { class: "row" },
        button(t("previous"), () => { page -= 1; load(); }, { icon: "chevron_left" }),
        h("span", { class: "muted" }, t("page_n", { n: page })),
        button(t("next"), () => { page += 1; load(); }, { icon: "chevron_right" })));
      labelCells(results);
      const [previous, , next] = results.lastChild.children;
      previous.disabled = page <= 1;
      next.disabled = !data.hasMore;
    };
    main.append(h("form", { class: "row search", role: "search", onsubmit: (event) => { event.preventDefault(); page = 1; load().catch(area.fail); } },
      field(t("search"), query, t("search_hint")), h("button", { type: "submit", class: "primary" }, icon("search"), t("search_button"))),
    h("p", { class: "row" }, h("a", { href: "/api/admin/products/export?format=csv", download: "catalogue.csv" }, icon("download"), t("export_csv")),
      h("a", { href: "/api/admin/products/export?format=jsonl", download: "catalogue.jsonl" }, icon("download"), t("export_jsonl")),
      h("span", { class: "muted" }, t("export_pictures_note"))), area, results);
    await load();
  }
  // The page a product was read from; a link only where it is a web address.
  function sourceLink(address) {
    if (!address) return "—";
    if (!/^https?:\/\//i.test(address)) return h("span", { class: "code" }, address);
    return h("a", { class: "code source", href: address, target: "_blank", rel: "noopener noreferrer" }, address);
  }
  function crmOutcome(crm) {
    if (!crm) return h("span", { class: "chip" }, t("crm_server_only"));
    if (crm.error) return h("span", { class: "chip bad" }, t("crm_refused", { error: crm.error }));
    return h("span", { class: "chip ok" }, t("crm_in", { system: t("crm_type_" + crm.type), id: crm.id }));
  }

  // --- Support --------------------------------------------------------------------------------
  const statusName = (status) => t("status_" + status);
  async function drawSupport(main) {
    const params = new URLSearchParams(location.search);
    const data = await api("GET", "tickets" + (params.get("status") ? "?status=" + encodeURIComponent(params.get("status")) : ""));
    const filter = select([["", t("status_all")], ...data.statuses.map((s) => [s, statusName(s)])], params.get("status") || "");
    filter.addEventListener("change", () => { history.pushState(null, "", "/admin/support" + (filter.value ? "?status=" + filter.value : "")); render(); });
    const detail = h("div", {});
    main.append(h("div", { class: "row" }, field(t("filter_state"), filter)));
    main.append(data.tickets.length ? h("div", { class: "table-wrap card" }, h("table", {},
      h("caption", { class: "visually-hidden" }, t("nav_support")),
      h("thead", {}, h("tr", {}, [t("col_ticket"), t("col_subject"), t("col_from"), t("col_state"), t("col_updated")].map((c) => h("th", { scope: "col" }, c)))),
      h("tbody", {}, data.tickets.map((ticket) => h("tr", {},
        h("td", {}, h("a", { href: "#", onclick: (event) => { event.preventDefault(); openTicket(detail, ticket.id); } }, ticket.ticketNumber)),
        h("td", {}, ticket.subject), h("td", {}, ticket.from), h("td", {}, h("span", { class: "chip" }, statusName(ticket.status))),
        h("td", {}, formatDate(ticket.updatedAt))))))) : h("p", { class: "muted" }, t("no_tickets")), detail);
  }
  // `said`: the outcome of the change that drew it again.
  async function openTicket(container, id, said) {
    const { ticket } = await api("GET", "tickets/" + id);
    const area = outcomeArea();
    const reply = h("textarea", { required: true, maxlength: 20000 });
    const state = select(["open", "in_progress", "waiting_customer", "resolved", "closed"].map((s) => [s, statusName(s)]), ticket.status);
    const messages = (ticket.messages || []).map((m) => h("div", { class: "message" + (m.isStaff ? " staff" : "") },
      h("div", { class: "meta" }, (m.userName || m.userEmail || "") + " · " + formatDate(m.createdAt)), m.content));
    container.replaceChildren(h("section", { class: "card", "aria-label": ticket.ticketNumber },
      h("h2", {}, ticket.ticketNumber + " — " + ticket.subject),
      h("p", {}, h("span", { class: "chip" }, statusName(ticket.status))),
      ticket.description ? h("p", {}, ticket.description) : null,
      h("div", { class: "thread" }, messages),
      h("form", { onsubmit: async (event) => {
        event.preventDefault();
        if (await attempt(area, () => api("POST", "tickets/" + id + "/reply", { text: reply.value }), t("reply_sent")))
          openTicket(container, id, t("reply_sent"));
      } }, field(t("reply"), reply), h("button", { type: "submit", class: "primary" }, icon("send"), t("send_reply"))),
      h("form", { class: "row", onsubmit: async (event) => {
        event.preventDefault();
        if (await attempt(area, () => api("PUT", "tickets/" + id + "/status", { status: state.value }))) openTicket(container, id, t("saved"));
      } }, field(t("ticket_state"), state), h("button", { type: "submit" }, t("change_state"))), area));
    if (said) area.ok(said);
  }

  // --- Version --------------------------------------------------------------------------------
  async function drawVersion(main) {
    const { versions } = await api("GET", "version");
    for (const entry of versions) {
      const version = h("input", { value: entry.version || "" });
      const url = h("input", { type: "url", value: entry.downloadUrl || "" });
      const area = outcomeArea();
      main.append(h("form", { class: "card", "aria-label": t("platform_" + entry.platform), onsubmit: (event) => {
        event.preventDefault();
        attempt(area, () => api("PUT", "version", { platform: entry.platform, version: version.value, downloadUrl: url.value }));
      } }, h("h2", {}, t("platform_" + entry.platform)),
      h("div", { class: "row" }, field(t("latest_version"), version), field(t("download_url"), url)),
      h("button", { type: "submit", class: "primary" }, t("save")), area));
    }
  }

  render();
})();
