// Lets the page be installed as an app and start without the network: registers the service
// worker (service_worker.js) once the page has loaded, so that it never holds up the program's
// start. Browsers run service workers only on https and on http from this machine; elsewhere, and
// from file://, this does nothing and the page works as before, without install or offline use.
(() => {
  const local = ['localhost', '127.0.0.1', '[::1]'].includes(location.hostname);
  const allowed = location.protocol === 'https:' || (location.protocol === 'http:' && local);
  if (!allowed || !('serviceWorker' in navigator)) return;
  addEventListener('load', () => {
    navigator.serviceWorker.register('service_worker.js')
        .catch(error => console.warn('The page cannot be kept for offline use:', error.message));
  });
})();
