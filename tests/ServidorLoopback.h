#pragma once
// An HTTP server on 127.0.0.1, on a port the system picks, that records every request
// and answers each with the response set last (200, "ok" as text/plain until then).

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct RequisicaoRecebida {
  std::string metodo;
  std::string alvo;  // the resource as it arrived, query included
  httplib::Headers cabecalhos;
  httplib::Params parametros;
  std::string corpo;
};

class ServidorLoopback {
public:
  ServidorLoopback() {
    const auto atende = [this](const httplib::Request& req, httplib::Response& res) {
      const std::lock_guard trava(mutex_);
      recebidas_.push_back({req.method, req.target, req.headers, req.params, req.body});
      res.status = status_;
      for (const auto& [nome, valor] : cabecalhosResposta_) {
        res.set_header(nome, valor);
      }
      res.set_content(corpo_, tipoConteudo_);
    };
    servidor_.Get(".*", atende);
    servidor_.Post(".*", atende);
    servidor_.Put(".*", atende);
    servidor_.Delete(".*", atende);
    porta_ = servidor_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { servidor_.listen_after_bind(); });
    while (!servidor_.is_running()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~ServidorLoopback() {
    servidor_.stop();
    thread_.join();
  }
  ServidorLoopback(const ServidorLoopback&) = delete;
  ServidorLoopback& operator=(const ServidorLoopback&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(porta_); }

  void Responde(int status, const std::string& tipoConteudo, const std::string& corpo,
                httplib::Headers cabecalhos = {}) {
    const std::lock_guard trava(mutex_);
    status_ = status;
    tipoConteudo_ = tipoConteudo;
    corpo_ = corpo;
    cabecalhosResposta_ = std::move(cabecalhos);
  }

  std::vector<RequisicaoRecebida> Recebidas() {
    const std::lock_guard trava(mutex_);
    return recebidas_;
  }

private:
  httplib::Server servidor_;
  std::thread thread_;
  int porta_ = 0;
  std::mutex mutex_;
  std::vector<RequisicaoRecebida> recebidas_;
  int status_ = 200;
  std::string tipoConteudo_ = "text/plain";
  std::string corpo_ = "ok";
  httplib::Headers cabecalhosResposta_;
};

// The named request header, or "<ausente>" when the request did not carry it.
inline std::string Cabecalho(const RequisicaoRecebida& r, const std::string& nome) {
  const auto it = r.cabecalhos.find(nome);
  return it == r.cabecalhos.end() ? "<ausente>" : it->second;
}
